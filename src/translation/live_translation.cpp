#include "live_translation.h"

#include "decoder.h"
#include "encoder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvex {

LiveTranslation::LiveTranslation(Direction direction)
    : direction_(direction)
{
}

LiveTranslation::Place LiveTranslation::placeOf(std::size_t at) const
{
    Place place;
    while (place.index < parts_.size() && place.text + parts_[place.index].text.size() <= at) {
        place.text += parts_[place.index].text.size();
        place.translation += parts_[place.index].translation.size();
        ++place.index;
    }
    return place;
}

std::u16string LiveTranslation::rewalk(std::size_t first, std::size_t last,
    std::u16string_view changed, std::u16string *oldTranslation)
{
    using Walking = Walk<char16_t>;
    Walking walk(direction_, first < parts_.size() ? parts_[first].start : Walking::State());
    // The text from the start of part first on, as far as the walk has needed it: changed, then
    // the old parts from last up to given. Where in it the first old part not to be replaced
    // begins, and where the part being walked begins.
    std::u16string text(changed);
    std::size_t given = last;
    std::size_t boundary = text.size();
    std::size_t partStart = 0;
    std::vector<Part> parts;
    std::u16string translation;
    std::u16string room;
    for (;;) {
        // Parts of up to PartSize characters, each ending where a step begins.
        while (partStart < boundary) {
            const std::size_t stop = std::min(boundary, partStart + PartSize);
            // The steps before stop are decided by the characters up to five after it.
            while (text.size() <= stop + Walking::MostHeld && given < parts_.size())
                text += parts_[given++].text;
            const Walking::State start = walk.resumeState();
            room.resize(Walking::mostWritten(direction_, stop + Walking::MostHeld - walk.taken()));
            char16_t *end = walk.walkTo(text, stop, given == parts_.size(), room.data());
            const std::size_t partEnd = walk.stepStart();
            parts.push_back({ text.substr(partStart, partEnd - partStart),
                std::u16string(room.data(), end), start });
            translation += parts.back().translation;
            partStart = partEnd;
        }
        // From the start of a part after the edit on, where the walk begins a step in the state
        // it began the part in before, the walk is what it was.
        if (last == parts_.size()
            || (partStart == boundary && walk.resumeState() == parts_[last].start))
            break;
        // A step taken in across the start of part last, or a walk in another state there: part
        // last is walked again too.
        while (given <= last)
            text += parts_[given++].text;
        boundary += parts_[last++].text.size();
    }
    for (std::size_t p = first; p < last; ++p) {
        textSize_ -= parts_[p].text.size();
        translationSize_ -= parts_[p].translation.size();
        if (oldTranslation)
            *oldTranslation += parts_[p].translation;
    }
    for (const Part &part : parts)
        textSize_ += part.text.size();
    translationSize_ += translation.size();
    const auto at = parts_.erase(
        parts_.begin() + std::ptrdiff_t(first), parts_.begin() + std::ptrdiff_t(last));
    parts_.insert(at, std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    return translation;
}

TextEdit LiveTranslation::edit(std::size_t position, std::size_t removed, std::u16string_view added)
{
    // The whole text replaced (a paste over everything, Clear, the undo of a first paste): the
    // old translation need not be put together, nor compared.
    if (position == 0 && removed == textSize_) {
        const std::size_t oldSize = translationSize_;
        return { 0, oldSize, rewalk(0, parts_.size(), added, nullptr) };
    }
    // The steps before the part that holds the character five before the edit read nothing the
    // edit changes; the walk begins again there, and the edit lies within the parts up to the
    // one holding the character after it.
    const Place start
        = placeOf(position > Cells::SentinelCount ? position - Cells::SentinelCount : 0);
    std::size_t first = start.index;
    std::size_t last = std::min(placeOf(position + removed).index + 1, parts_.size());
    // A small part joins a neighbour, so that parts do not dwindle edit by edit.
    std::size_t textStart = start.text;
    std::size_t translationStart = start.translation;
    if (first > 0 && parts_[first].text.size() < PartSize / 4) {
        --first;
        textStart -= parts_[first].text.size();
        translationStart -= parts_[first].translation.size();
    }
    if (last < parts_.size() && parts_[last - 1].text.size() < PartSize / 4)
        ++last;

    std::u16string text;
    for (std::size_t p = first; p < last; ++p)
        text += parts_[p].text;
    text.replace(position - textStart, removed, added);
    std::u16string oldTranslation;
    const std::u16string translation = rewalk(first, last, text, &oldTranslation);

    // Only the span that differs is reported.
    const auto mismatch = std::mismatch(
        oldTranslation.begin(), oldTranslation.end(), translation.begin(), translation.end());
    const std::size_t prefix = std::size_t(mismatch.first - oldTranslation.begin());
    const std::size_t most = std::min(oldTranslation.size(), translation.size()) - prefix;
    std::size_t suffix = 0;
    while (suffix < most
        && oldTranslation[oldTranslation.size() - 1 - suffix]
            == translation[translation.size() - 1 - suffix])
        ++suffix;
    return { translationStart + prefix, oldTranslation.size() - prefix - suffix,
        translation.substr(prefix, translation.size() - prefix - suffix) };
}

std::u16string LiveTranslation::text() const
{
    std::u16string text;
    for (const Part &part : parts_)
        text += part.text;
    return text;
}

std::u16string LiveTranslation::translation() const
{
    std::u16string translation;
    for (const Part &part : parts_)
        translation += part.translation;
    return translation;
}

}
