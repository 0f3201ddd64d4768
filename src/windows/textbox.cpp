#include "textbox.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace quorvex {

namespace {

    // Wrapping at word boundaries costs time that grows with the square of the longest run
    // without a break opportunity (a URL, a base64 block, hacker-style text). A text holding a
    // run this long cannot wrap at words anyway, so the whole box then wraps anywhere.
    constexpr qsizetype LongestWordWrappedRun = 1000;

    QTextOption::WrapMode WrapModeFor(QStringView text)
    {
        qsizetype run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > LongestWordWrappedRun)
                return QTextOption::WrapAnywhere;
        }
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    }

}

TextBox::TextBox(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves through the window's controls instead of typing a tab character.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::forgetExactText);
}

QString TextBox::text() const
{
    if (exact_)
        return exactText_;
    // The document keeps each line break as a paragraph (or line) separator.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void TextBox::setText(const QString &text)
{
    // Wrapping anywhere while the text is exchanged: a change of mode lays out the text the box
    // holds at that moment, and the old text may hold a long run.
    const auto mode = WrapModeFor(text);
    if (mode == QTextOption::WrapAnywhere)
        setWordWrapMode(mode);
    exactText_ = text;
    exact_ = true;
    setting_ = true;
    setPlainText(text);
    setting_ = false;
    setWordWrapMode(mode);
}

void TextBox::lock()
{
    setReadOnly(true);
    // setReadOnly leaves only mouse selection: keep the caret keys and Shift+arrows working.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// A paste inserts the clipboard's plain text straight at the cursor, as one undoable step.
// Qt's own route first builds a separate document from it, which doubles the cost of a paste.
void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    // Decide before the document lays the new text out, not after.
    if (WrapModeFor(text) == QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextBox::forgetExactText()
{
    if (setting_)
        return;
    exact_ = false;
    exactText_.clear();
    // An edit may have joined or split runs: measure the text the user now sees.
    setWordWrapMode(WrapModeFor(document()->toRawText()));
}

}
