#include "live_translation.h"

#include "encoder.h"

#include <algorithm>
#include <utility>

namespace quorvex {

LiveTranslation::LiveTranslation(Direction direction)
    : direction_(direction)
{
}

// Normal text translates each character on its own, a surrogate pair as one; hacker-style text
// may be cut just before a line feed.
bool LiveTranslation::cutsBefore(std::u16string_view text, std::size_t at) const
{
    if (direction_ == Direction::ToHacker)
        return !(IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]));
    return text[at] == PartStart;
}

// Parts of up to PartSize characters each, cut as late as a cut allows; where no cut lies within
// that size, at the first cut after it.
std::vector<LiveTranslation::Part> LiveTranslation::cut(std::u16string_view text) const
{
    std::vector<Part> parts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.size();
        if (end - start > PartSize) {
            end = start + PartSize;
            while (end > start && !cutsBefore(text, end))
                --end;
            if (end == start) {
                end = start + PartSize + 1;
                while (end < text.size() && !cutsBefore(text, end))
                    ++end;
            }
        }
        const std::u16string_view part = text.substr(start, end - start);
        parts.push_back({ std::u16string(part), Translate(direction_, part) });
        start = end;
    }
    return parts;
}

TextEdit LiveTranslation::edit(std::size_t position, std::size_t removed, std::u16string_view added)
{
    const std::size_t size = textSize();
    // The whole text replaced (a paste over everything, Clear, the undo of a first paste): the
    // old text need not be put together, nor its translation compared.
    if (position == 0 && removed == size) {
        const std::size_t oldSize = translationSize();
        std::vector<Part> parts = cut(added);
        std::u16string translation;
        for (const Part &part : parts)
            translation += part.translation;
        parts_.replace(0, parts_.size(), std::move(parts));
        return { 0, oldSize, std::move(translation) };
    }
    // The parts from the one holding the character before the edit to the one holding the
    // character after it: the cuts around them lie between characters the edit leaves alone.
    std::size_t first = 0;
    std::size_t last = parts_.size();
    if (size > 0) {
        first = parts_.findFirst(position > 0 ? position - 1 : 0).index;
        last = parts_.findFirst(std::min(position + removed, size - 1)).index + 1;
        // A small part joins a neighbour, so that parts do not dwindle edit by edit.
        if (first > 0 && parts_.item(first).text.size() < PartSize / 4)
            --first;
        if (last < parts_.size() && parts_.item(last - 1).text.size() < PartSize / 4)
            ++last;
    }
    const auto start = parts_.at(first);

    std::vector<Part> old = parts_.replace(first, last - first, {});
    std::u16string oldText;
    std::u16string oldTranslation;
    for (const Part &part : old) {
        oldText += part.text;
        oldTranslation += part.translation;
    }
    old.clear();
    oldText.replace(position - start.first, removed, added);

    std::vector<Part> parts = cut(oldText);
    std::u16string translation;
    for (const Part &part : parts)
        translation += part.translation;
    parts_.replace(first, 0, std::move(parts));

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
    return { start.second + prefix, oldTranslation.size() - prefix - suffix,
        translation.substr(prefix, translation.size() - prefix - suffix) };
}

std::u16string LiveTranslation::text() const
{
    std::u16string text;
    parts_.forEach([&](const Part &part) { text += part.text; });
    return text;
}

std::u16string LiveTranslation::translation() const
{
    std::u16string translation;
    parts_.forEach([&](const Part &part) { translation += part.translation; });
    return translation;
}

}
