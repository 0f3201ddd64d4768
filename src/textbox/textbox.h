#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <cstddef>
#include <memory>

class QMenu;
class QTextBlock;
class QTextCursor;

namespace quorvex {

class ExactText;

// A multi-line text box that holds exactly the text it was given or typed: a lone CR or LF, a
// U+2028 or a U+2029 stays that character, and a line break typed with Enter is the pair CR LF.
// Each change is reported in positions of that exact text, and long unbroken runs wrap in linear
// time. A change costs time that grows with the change and the lines it touches, not with the
// whole text.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget *parent = nullptr);
    ~TextBox() override;

    // The whole text, exactly.
    QString text() const;
    qsizetype textSize() const;
    // Replaces the whole text; edited is emitted before this returns. Undo starts afresh.
    void setText(const QString &text);
    // Replaces `removed` characters of the text at `position` with `added`, as one edit of the
    // document: the caret, the selection and the scroll position stay where they are unless the
    // edit touches them. Does nothing when the span lies outside the text.
    void replace(qsizetype position, qsizetype removed, const QString &added);

    // The user can still focus the box, move the caret, select and copy, but not change the text:
    // no key, input method, paste, cut, drop, undo or redo reaches it. Only setText and replace
    // change it.
    void lock();
    // Whether something other than setText or replace has changed the text of a locked box since
    // its last setText.
    bool strayEdited() const { return strayEdited_; }
    bool isLocked() const { return locked_; }

    // The box whose text follows this one's: assistive technology links the two both ways.
    void controls(TextBox *result);
    TextBox *controlledBox() const { return controlled_; }
    TextBox *controllerBox() const { return controller_; }

    // What assistive technology reads and edits, in positions of the document, where a line
    // break is one character: the text from..to, each line break read as a line feed; an edit
    // made as the user makes one, which undo takes back (nothing for a locked box).
    QString documentText(int from, int to) const;
    void editAsUser(int from, int to, const QString &text);
    // Takes the text as it stands as the start of the changes reported to assistive technology.
    void startReporting();
    // The context menu while it is open, else null.
    QMenu *openContextMenu() const;

    using QPlainTextEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Every change of the text, whoever made it: `removed` characters at `position` gave way to
    // `added`.
    void edited(qsizetype position, qsizetype removed, const QString &added);
    // A locked box's text was changed by something other than setText or replace; emitted from
    // within that change, after edited.
    void strayEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void followChange(int position, int removed, int added);
    void followWholeDocument();
    void updateWrapMode();
    QString exactText(int from, int to) const;
    // Where a position of the exact text lies in the document; false inside a CR LF pair.
    bool documentPosition(qsizetype position, int &inDocument) const;
    // Replaces what cursor selects with text, exactly, and leaves the caret after it; the
    // selection of `alsoRemoved`, if any, goes in the same undoable step.
    void insertExactly(QTextCursor cursor, const QString &text, QTextCursor alsoRemoved = {});
    void noteStrayEdit();
    void reportChange(int position, int removed, int added);

    // The exact text, block by block of the document.
    std::unique_ptr<ExactText> exact_;
    bool locked_ = false;
    // Set while setText or replace changes the text.
    bool writing_ = false;
    bool strayEdited_ = false;

    QPointer<TextBox> controlled_;
    QPointer<TextBox> controller_;
    QPointer<QMenu> contextMenu_;
    // While assistive technology listens: the document's text as it was before the change being
    // reported, so that a change reports the text it removed.
    QString reportedText_;
    bool textReported_ = true; // a new box is empty
};

}
