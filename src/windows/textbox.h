#pragma once

#include "design.h"

#include <QPlainTextEdit>

#include <cstddef>
#include <memory>

class QTextBlock;
class QTextCursor;

namespace quorvex {

// A multi-line text box that holds exactly the text it was given or typed: a lone CR or LF, a
// U+2028 or a U+2029 stays that character, and a line break typed with Enter is the pair CR LF.
// Each change is reported in positions of that exact text, and long unbroken runs wrap in linear
// time. A change costs time that grows with the change and the lines it touches, not with the
// whole text.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    // Named and placed by its design.
    TextBox(const ControlDesign &design, QWidget *parent);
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

private:
    struct Block;
    struct Blocks;

    void followChange(int position, int removed, int added);
    void followWholeDocument();
    Block measure(const QTextBlock &block, int lineBreak) const;
    void updateWrapMode();
    QString exactText(int from, int to) const;
    // Where a position of the exact text lies in the document; false inside a CR LF pair.
    bool documentPosition(qsizetype position, int &inDocument) const;
    // Replaces what cursor selects with text, exactly, and leaves the caret after it; the
    // selection of `alsoRemoved`, if any, goes in the same undoable step.
    void insertExactly(QTextCursor cursor, const QString &text, QTextCursor alsoRemoved = {});
    void noteStrayEdit();

    // Each block of the document, measured in the document and in the exact text.
    std::unique_ptr<Blocks> blocks_;
    std::size_t longRuns_ = 0;
    bool locked_ = false;
    // Set while setText or replace changes the text.
    bool writing_ = false;
    bool strayEdited_ = false;
};

}
