#include "textbox.h"

#include "exact_text.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

    // Wrapping at word boundaries costs time that grows with the square of the longest run
    // without a break opportunity (a URL, a base64 block, hacker-style text). A text holding a
    // run this long cannot wrap at words anyway, so the whole box then wraps anywhere.
    constexpr qsizetype LongestWordWrappedRun = 1000;

    bool HasLongRun(QStringView text)
    {
        qsizetype run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > LongestWordWrappedRun)
                return true;
        }
        return false;
    }

    // The line break that the document turned into the separator before block, which is not the
    // first: the separator's character format records it, the pair CR LF (what Enter types) by
    // the lack of a mark. A format sticks to its character, through removals around it and
    // through undo and redo.
    constexpr int BreakProperty = QTextFormat::UserProperty + 1;

    LineBreak MarkedBreak(const QTextBlock &block)
    {
        const int kind = block.charFormat().intProperty(BreakProperty);
        return kind >= 0 && kind < int(LineBreakTexts.size()) ? LineBreak(kind) : LineBreak::CrLf;
    }

    bool HoldsSeparator(QStringView text)
    {
        return HoldsLineBreak({ text.utf16(), std::size_t(text.size()) });
    }

    // Inserts text at the cursor, each line break as a separator marked with what it was. Lines
    // with the same break go in together: a separator that insertText makes takes the character
    // format it is given.
    void InsertExact(QTextCursor &cursor, QStringView text)
    {
        const std::u16string_view exact(text.utf16(), std::size_t(text.size()));
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype at = start;
            while (at < text.size() && !LineBreakAt(exact, std::size_t(at)))
                ++at;
            if (at > start)
                cursor.insertText(text.sliced(start, at - start).toString());
            if (at == text.size())
                return;
            const LineBreak lineBreak = *LineBreakAt(exact, std::size_t(at));
            QTextCharFormat format = cursor.charFormat();
            if (lineBreak == LineBreak::CrLf)
                format.clearProperty(BreakProperty);
            else
                format.setProperty(BreakProperty, int(lineBreak));
            cursor.insertBlock(cursor.blockFormat(), format);
            start = at + qsizetype(Characters(lineBreak).size());
            // The following lines that end in the same break.
            qsizetype end = start;
            for (qsizetype k = start; k < text.size(); ++k) {
                const std::optional<LineBreak> next = LineBreakAt(exact, std::size_t(k));
                if (!next)
                    continue;
                if (*next != lineBreak)
                    break;
                k += qsizetype(Characters(*next).size()) - 1;
                end = k + 1;
            }
            if (end > start)
                cursor.insertText(text.sliced(start, end - start).toString(), format);
            start = end;
        }
    }

    // A block and the line break before it; the first block has none.
    ExactText::Block Measure(const QTextBlock &block, std::optional<LineBreak> lineBreak)
    {
        return ExactText::Measure(
            std::size_t(block.length() - 1), lineBreak, HasLongRun(block.text()));
    }

}

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
    , exact_(std::make_unique<ExactText>())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves through the window's controls instead of typing a tab character.
    setTabChangesFocus(true);
    exact_->replace(0, 0, { Measure(document()->firstBlock(), std::nullopt) });
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::followChange);
    // Qt's own report of a change to assistive technology gives the removed text as spaces; the
    // box reports its changes itself (reportChange), with the text removed.
    for (QObject *child : children())
        if (child->inherits("QWidgetTextControl"))
            disconnect(document(), &QTextDocument::contentsChange, child, nullptr);
}

TextBox::~TextBox() = default;

qsizetype TextBox::textSize() const { return qsizetype(exact_->size()); }

QString TextBox::text() const { return exactText(0, document()->characterCount() - 1); }

void TextBox::setText(const QString &text)
{
    // Wrapping anywhere while the text is exchanged: a change of mode lays out the text the box
    // holds at that moment, and the old text may hold a long run.
    if (HasLongRun(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    const QScopedValueRollback writing(writing_, true);
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    InsertExact(cursor, text);
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(undo);
    strayEdited_ = false;
    // As with a new document, the caret stands at the start.
    setTextCursor(QTextCursor(document()));
}

void TextBox::replace(qsizetype position, qsizetype removed, const QString &added)
{
    if (position < 0 || removed < 0 || position + removed > textSize())
        return;
    // A span that starts or ends between the CR and the LF of a pair takes in the whole pair.
    QString replacement = added;
    int from = 0;
    int to = 0;
    if (!documentPosition(position, from))
        replacement.prepend(u'\r');
    if (!documentPosition(position + removed, to)) {
        replacement.append(u'\n');
        ++to;
    }
    if (HasLongRun(replacement))
        setWordWrapMode(QTextOption::WrapAnywhere);
    const QScopedValueRollback writing(writing_, true);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertExact(cursor, replacement);
    cursor.endEditBlock();
}

void TextBox::lock()
{
    locked_ = true;
    setReadOnly(true);
    // setReadOnly leaves only mouse selection: keep the caret keys and Shift+arrows working.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Only the program changes the text, and nobody undoes it.
    document()->setUndoRedoEnabled(false);
}

// Enter, and Shift+Enter too, types the line break CR LF. Any other key whose text holds a line
// break types exactly that text: QPlainTextEdit would drop a CR or LF and store a U+2029 as the
// break of the line it ends. Ctrl with a key types nothing, as in QPlainTextEdit.
void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (!locked_) {
        if (event->matches(QKeySequence::InsertParagraphSeparator)
            || event->matches(QKeySequence::InsertLineSeparator)) {
            insertExactly(textCursor(), QStringView(Characters(LineBreak::CrLf)).toString());
            return;
        }
        if (event->matches(QKeySequence::Delete) && !textCursor().hasSelection()) {
            // A character of two halves inserted apart (a surrogate pair pasted half by half)
            // lies in two pieces of the document, which Qt's Delete would remove as two undo
            // steps; removed here, it is one.
            QTextCursor next = textCursor();
            next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            if (next.selectionEnd() - next.selectionStart() > 1) {
                insertExactly(next, QString());
                return;
            }
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter && !(event->modifiers() & Qt::ControlModifier)
            && HoldsSeparator(event->text())) {
            insertExactly(textCursor(), event->text());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

// QPlainTextEdit takes input-method text even while read-only, a dead key's composed character
// included: a locked box takes none. Elsewhere a committed text that holds a line break goes in
// exactly, which QPlainTextEdit's insertText would not do; the text being composed is Qt's.
void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (locked_) {
        event->ignore();
        return;
    }
    if (!HoldsSeparator(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The commit replaces the selection and the span given around the caret, which is counted
    // once the selection has gone.
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int selected = selection.selectionEnd() - start;
    const int end = document()->characterCount() - 1 - selected;
    const auto beforeRemoval = [&](int position) {
        position = std::clamp(position, 0, end);
        return position <= start ? position : position + selected;
    };
    const int from = start + event->replacementStart();
    QTextCursor replaced(document());
    replaced.setPosition(beforeRemoval(from));
    replaced.setPosition(beforeRemoval(from + event->replacementLength()), QTextCursor::KeepAnchor);
    insertExactly(replaced, event->commitString(), selection);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    event->setAccepted(composing.isAccepted());
}

// The platform's input method (X11's composing of dead keys among them) serves only a box that
// says it takes one, and QPlainTextEdit says so while read-only.
QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && locked_)
        return false;
    return QPlainTextEdit::inputMethodQuery(query);
}

// Drops are inserted here rather than by Qt. Qt 6.4's drop (QWidgetTextControlPrivate::dropEvent)
// holds an edit block open on the drop position while it inserts the text, and the caret it sets
// in there makes QPlainTextEdit::ensureCursorVisible read the lines of a block whose layout the
// open block has not redone: on a long wrapped line, near its end, QTextLine::naturalTextRect
// reads past them and the program crashes. Here the edit block ends before the caret moves.
void TextBox::dropEvent(QDropEvent *event)
{
    // Qt's drag state (the drop caret, scrolling at the edges) ends as when a drag leaves.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    const QMimeData *dropped = event->mimeData();
    if (locked_ || !dropped || !dropped->hasText() || dropped->text().isEmpty()) {
        event->ignore();
        return;
    }
    const QTextCursor target = cursorForPosition(event->position().toPoint());
    // A move within the box takes the dragged text away here, in the same step; a move to
    // another box is finished by the box it came from.
    const bool moved = event->dropAction() == Qt::MoveAction && event->source() == viewport();
    insertExactly(target, dropped->text(), moved ? textCursor() : QTextCursor());
    event->acceptProposedAction();
}

// A paste inserts the clipboard's plain text straight at the cursor, as one undoable step.
// Qt's own route first builds a separate document from it, which doubles the cost of a paste.
void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (locked_)
        return;
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertExactly(textCursor(), source->text());
}

void TextBox::insertExactly(QTextCursor cursor, const QString &text, QTextCursor alsoRemoved)
{
    // Decide before the document lays the new text out, not after.
    if (HasLongRun(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    cursor.beginEditBlock();
    if (!alsoRemoved.isNull())
        alsoRemoved.removeSelectedText();
    cursor.removeSelectedText();
    InsertExact(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Copying gives exactly the selected part of the text.
QMimeData *TextBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *copied = new QMimeData;
    copied->setText(exactText(cursor.selectionStart(), cursor.selectionEnd()));
    return copied;
}

// Blocks before the one holding `position` and after the one holding the end of the change are
// as they were; those between are measured again.
void TextBox::followChange(int position, int removed, int added)
{
    const std::size_t total = std::size_t(document()->characterCount());
    const std::size_t before = exact_->documentSize();
    if (position < 0 || removed < 0 || added < 0 || before - removed + added != total
        || std::size_t(position + removed) >= before || std::size_t(position + added) >= total) {
        followWholeDocument();
        return;
    }
    const QTextBlock firstBlock = document()->findBlock(position);
    const QTextBlock lastBlock = document()->findBlock(position + added);
    const std::size_t first = std::size_t(firstBlock.blockNumber());
    const std::size_t oldLast = exact_->blockAt(std::size_t(position + removed));
    const std::size_t start = exact_->exactStart(first);

    std::vector<ExactText::Block> measured;
    for (QTextBlock block = firstBlock;; block = block.next()) {
        measured.push_back(Measure(
            block, block.blockNumber() == 0 ? std::nullopt : std::optional(MarkedBreak(block))));
        if (block == lastBlock)
            break;
    }
    const std::size_t oldSize = exact_->replace(first, oldLast + 1 - first, std::move(measured));
    updateWrapMode();

    // The first block's text up to the change, and the last block's after it, are unchanged.
    const std::size_t prefix = exact_->block(first).exactSize - std::size_t(firstBlock.length() - 1)
        + std::size_t(position - firstBlock.position());
    const std::size_t suffix
        = std::size_t(lastBlock.position() + lastBlock.length() - 1 - (position + added));
    reportChange(position, removed, added);
    if (isSignalConnected(QMetaMethod::fromSignal(&TextBox::edited)))
        emit edited(qsizetype(start + prefix), qsizetype(oldSize - prefix - suffix),
            exactText(position, position + added));
    noteStrayEdit();
}

// A change the document reports in a way that does not add up: the whole text is taken afresh.
void TextBox::followWholeDocument()
{
    const std::size_t oldSize = exact_->size();
    const int oldDocumentSize = int(exact_->documentSize()) - 1;
    std::vector<ExactText::Block> measured;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        measured.push_back(
            Measure(block, measured.empty() ? std::nullopt : std::optional(MarkedBreak(block))));
    exact_->replace(0, exact_->blockCount(), std::move(measured));
    updateWrapMode();
    reportChange(0, oldDocumentSize, document()->characterCount() - 1);
    if (isSignalConnected(QMetaMethod::fromSignal(&TextBox::edited)))
        emit edited(0, qsizetype(oldSize), text());
    noteStrayEdit();
}

void TextBox::noteStrayEdit()
{
    if (!locked_ || writing_)
        return;
    strayEdited_ = true;
    emit strayEdit();
}

// Tells assistive technology of a change of the document: what it removed and what it added.
void TextBox::reportChange(int position, int removed, int added)
{
    if (!QAccessible::isActive()) {
        reportedText_.clear();
        textReported_ = false;
        return;
    }
    const QString now = documentText(position, position + added);
    // Before the box has kept the text, the removed characters are known by their number only.
    const QString before
        = textReported_ ? reportedText_.mid(position, removed) : QString(removed, u' ');
    reportedText_.replace(position, removed, now);
    if (!textReported_ || reportedText_.size() != document()->characterCount() - 1)
        reportedText_ = documentText(0, document()->characterCount() - 1);
    textReported_ = true;
    // A change of formats alone leaves the text as it was.
    if (before == now)
        return;
    if (before.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, position, now);
        QAccessible::updateAccessibility(&inserted);
    } else if (now.isEmpty()) {
        QAccessibleTextRemoveEvent removedEvent(this, position, before);
        QAccessible::updateAccessibility(&removedEvent);
    } else {
        QAccessibleTextUpdateEvent updated(this, position, before, now);
        QAccessible::updateAccessibility(&updated);
    }
}

QString TextBox::documentText(int from, int to) const
{
    const int end = document()->characterCount() - 1;
    from = std::clamp(from, 0, end);
    to = std::clamp(to, from, end);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TextBox::startReporting()
{
    if (textReported_)
        return;
    reportedText_ = documentText(0, document()->characterCount() - 1);
    textReported_ = true;
}

void TextBox::editAsUser(int from, int to, const QString &text)
{
    if (locked_)
        return;
    const int end = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(from, 0, end));
    cursor.setPosition(std::clamp(to, 0, end), QTextCursor::KeepAnchor);
    insertExactly(cursor, text);
}

void TextBox::controls(TextBox *result)
{
    controlled_ = result;
    result->controller_ = this;
}

QMenu *TextBox::openContextMenu() const
{
    return contextMenu_ && contextMenu_->isVisible() ? contextMenu_.data() : nullptr;
}

// Qt's own menu, with each item's key as its shortcut rather than folded into its text after a
// tab, which screen readers would read as part of the name: it shows as before and is read as
// the item's key binding. Cut and Select All get the keys that work in the box, since the
// window's menu takes Ctrl+X and Ctrl+A: Shift+Del cuts, and no key selects all. Opened from the
// keyboard, the menu starts on its first item that can be chosen.
void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *item : menu->actions()) {
        QString text = item->text();
        const qsizetype tab = text.indexOf(u'\t');
        QKeySequence key;
        if (tab >= 0) {
            key = QKeySequence(text.sliced(tab + 1), QKeySequence::NativeText);
            text.truncate(tab);
            item->setText(text);
        }
        if (item->objectName() == u"edit-cut")
            key = QKeySequence(Qt::SHIFT | Qt::Key_Delete);
        else if (item->objectName() == u"select-all")
            key = QKeySequence();
        item->setShortcut(key);
    }
    contextMenu_ = menu;
    menu->popup(event->globalPos());
    // The menu joins the box's children and takes the keyboard focus.
    if (QAccessible::isActive()) {
        QAccessibleEvent opened(menu, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&opened);
        QAccessibleEvent focused(menu, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QList<QAction *> items = menu->actions();
        const auto first = std::find_if(items.begin(), items.end(),
            [](const QAction *item) { return item->isEnabled() && !item->isSeparator(); });
        if (first != items.end())
            menu->setActiveAction(*first);
    }
}

void TextBox::updateWrapMode()
{
    const auto mode = exact_->longRuns() > 0 ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

// The exact text of the document's characters from..to: each block separator is the line break
// recorded for the block after it.
QString TextBox::exactText(int from, int to) const
{
    if (from >= to)
        return QString();
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    const QString raw = cursor.selectedText();
    qsizetype at = raw.indexOf(QChar::ParagraphSeparator);
    if (at < 0)
        return raw;
    QString exact;
    exact.reserve(raw.size());
    qsizetype done = 0;
    exact_->forEachLineBreakFrom(std::size_t(document()->findBlock(from).blockNumber()) + 1,
        [&](std::u16string_view lineBreak) {
            exact += QStringView(raw).sliced(done, at - done);
            exact += QStringView(lineBreak);
            done = at + 1;
            at = raw.indexOf(QChar::ParagraphSeparator, done);
            return at >= 0;
        });
    exact += QStringView(raw).sliced(done);
    return exact;
}

bool TextBox::documentPosition(qsizetype position, int &inDocument) const
{
    const ExactText::DocumentPlace place = exact_->inDocument(std::size_t(position));
    inDocument = int(place.position);
    return place.exact;
}

}
