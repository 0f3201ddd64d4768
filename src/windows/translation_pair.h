#pragma once

#include <translation/translate.h>

#include <QObject>
#include <QString>

#include <memory>

namespace quorvex {

class LiveTranslation;
class TextBox;

// One translation pair of the main window: an input box and the locked result box that shows
// its translation, kept in step edit by edit.
class TranslationPair : public QObject {
public:
    // Locks the result box, which the input box then controls for assistive technology.
    TranslationPair(Direction direction, TextBox *input, TextBox *result, QObject *parent);
    ~TranslationPair() override;

    // One edit of the input box, translated as far as its effect reaches and shown as one edit of
    // the result box. An empty input empties the result. Should the two fall out of step (an
    // edit beyond the text kept, a result box that something else has changed), the whole text
    // is taken afresh.
    void showEdit(qsizetype position, qsizetype removed, const QString &added);
    // The whole input translated afresh.
    void showWhole();

    // Empties both boxes, in the order given. Emptying the input translates it at once, which
    // empties the result as well.
    enum class ClearOrder { ResultFirst, InputFirst };
    void clear(ClearOrder order);

private:
    // Should anything but the pair change the result box, the pair shows its whole translation
    // again, once the change that went astray has ended: the document takes no further change
    // while it reports one.
    void restoreOnStrayEdit();

    std::unique_ptr<LiveTranslation> translation_;
    TextBox *input_;
    TextBox *result_;
};

}
