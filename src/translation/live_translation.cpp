#include "live_translation.h"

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

std::u16string LiveTranslation::replaceParts(
    std::size_t first, std::size_t last, std::u16string_view text)
{
    // Parts of up to PartSize characters each, cut as late as a cut allows; where no cut lies
    // within that size, at the first cut after it.
    const auto cutsBefore
        = [&](std::size_t at) { return CutsBetween(direction_, text[at - 1], text[at]); };
    std::vector<Part> parts;
    std::u16string translation;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.size();
        if (end - start > PartSize) {
            end = start + PartSize;
            while (end > start && !cutsBefore(end))
                --end;
            if (end == start) {
                end = start + PartSize + 1;
                while (end < text.size() && !cutsBefore(end))
                    ++end;
            }
        }
        const std::u16string_view part = text.substr(start, end - start);
        parts.push_back({ std::u16string(part), Translate(direction_, part) });
        translation += parts.back().translation;
        start = end;
    }
    for (std::size_t p = first; p < last; ++p) {
        textSize_ -= parts_[p].text.size();
        translationSize_ -= parts_[p].translation.size();
    }
    textSize_ += text.size();
    translationSize_ += translation.size();
    const auto at = parts_.erase(
        parts_.begin() + std::ptrdiff_t(first), parts_.begin() + std::ptrdiff_t(last));
    parts_.insert(at, std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    return translation;
}

TextEdit LiveTranslation::edit(std::size_t position, std::size_t removed, std::u16string_view added)
{
    // The whole text replaced (a paste over everything, Clear, the undo of a first paste): the
    // old text need not be put together, nor its translation compared.
    if (position == 0 && removed == textSize_) {
        const std::size_t oldSize = translationSize_;
        return { 0, oldSize, replaceParts(0, parts_.size(), added) };
    }
    // The parts from the one holding the character before the edit to the one holding the
    // character after it: the cuts around them lie between characters the edit leaves alone.
    const Place start = placeOf(position > 0 ? position - 1 : 0);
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
    std::u16string oldTranslation;
    for (std::size_t p = first; p < last; ++p) {
        text += parts_[p].text;
        oldTranslation += parts_[p].translation;
    }
    text.replace(position - textStart, removed, added);
    const std::u16string translation = replaceParts(first, last, text);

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
