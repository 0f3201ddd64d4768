/*
 * Keeps a locked result box showing the translation of an input box. The pair's LiveTranslation
 * holds the input text; each input edit goes through it and comes back as the span of the result
 * to replace. When the two may have drifted apart, showWhole translates the whole input instead.
 */
#include "translation_pair.h"

#include "qt_text.h"

#include <textbox/textbox.h>
#include <translation/live_translation.h>

namespace quorvex {

TranslationPair::TranslationPair(
    Direction direction, TextBox *input, TextBox *result, QObject *parent)
    : QObject(parent)
    , translation_(std::make_unique<LiveTranslation>(direction))
    , input_(input)
    , result_(result)
{
    result_->lock();
    input_->controls(result_);
    restoreOnStrayEdit();
}

TranslationPair::~TranslationPair() = default;

void TranslationPair::showWhole()
{
    // Replaces all the text the translation keeps, from 0 to its current size, with the input's
    // text, so the two start again in step.
    translation_->edit(0, translation_->textSize(), View(input_->text()));
    result_->setText(ToQString(translation_->translation()));
}

void TranslationPair::showEdit(qsizetype position, qsizetype removed, const QString &added)
{
    // Edits are applied directly only while the result still matches the translation and the span
    // fits the kept text. For example, with 10 characters kept, an edit at 8 removing 3 gives 11 >
    // 10, so the whole input is taken afresh.
    const bool inStep = !result_->strayEdited()
        && result_->textSize() == qsizetype(translation_->translationSize()) && position >= 0
        && removed >= 0 && std::size_t(position + removed) <= translation_->textSize();
    if (!inStep) {
        showWhole();
        return;
    }
    const TextEdit edit
        = translation_->edit(std::size_t(position), std::size_t(removed), View(added));
    // An emptied input empties the result through setText, which also starts the result's undo
    // afresh.
    if (translation_->textSize() == 0)
        result_->setText(QString());
    else
        result_->replace(qsizetype(edit.position), qsizetype(edit.removed), ToQString(edit.added));
}

void TranslationPair::clear(ClearOrder order)
{
    if (order == ClearOrder::ResultFirst)
        result_->setText(QString());
    input_->setText(QString());
    if (order == ClearOrder::InputFirst)
        result_->setText(QString());
}

void TranslationPair::restoreOnStrayEdit()
{
    connect(
        result_, &TextBox::strayEdit, this,
        [this] {
            if (result_->strayEdited())
                showWhole();
        },
        Qt::QueuedConnection);
}

}
