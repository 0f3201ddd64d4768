#pragma once

#include <QPlainTextEdit>

namespace quorvex {

// A multi-line text box as the windows need it: its text reads with CR LF line breaks, text set
// by the program reads back exactly as it was set, and long unbroken runs wrap in linear time.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    TextBox(const QString &name, QWidget *parent);

    // The whole text, every line break as the pair CR LF. Until the user edits the box, the text
    // last given to setText, unchanged (a lone CR or LF included).
    QString text() const;
    // Replaces the whole text; textChanged is emitted before this returns.
    void setText(const QString &text);

    // The user can still focus the box, move the caret, select and copy, but not change the text.
    void lock();

protected:
    void insertFromMimeData(const QMimeData *source) override;

private:
    void forgetExactText();

    QString exactText_;
    bool exact_ = false;
    bool setting_ = false;
};

}
