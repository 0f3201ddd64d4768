#pragma once

#include "design.h"

#include <QPlainTextEdit>

#include <cstddef>
#include <memory>

class QTextBlock;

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

    // The user can still focus the box, move the caret, select and copy, but not change the text.
    void lock();

signals:
    // Every change of the text, whoever made it: `removed` characters at `position` gave way to
    // `added`.
    void edited(qsizetype position, qsizetype removed, const QString &added);

protected:
    void keyPressEvent(QKeyEvent *event) override;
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

    // Each block of the document, measured in the document and in the exact text.
    std::unique_ptr<Blocks> blocks_;
    std::size_t longRuns_ = 0;
};

}
