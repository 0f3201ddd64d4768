#include "text_slots.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace quorvex {

namespace {

    // Slot ends are kept in 32 bits.
    constexpr std::size_t MaxChars = std::numeric_limits<std::uint32_t>::max();

}

void TextSlots::set(std::size_t k, std::initializer_list<std::u16string_view> parts)
{
    std::size_t width = 0;
    for (const auto part : parts)
        width += part.size();
    makeRoom(width);
    skipTo(k);
    std::size_t at = end();
    for (const auto part : parts)
        at = std::copy(part.begin(), part.end(), chars_.begin() + at) - chars_.begin();
    ends_.push_back(std::uint32_t(at));
}

void TextSlots::setOther(std::size_t k, std::u16string_view text) { set(k, { text }); }

void TextSlots::setEmpty(std::size_t k, std::size_t count)
{
    if (count == 0)
        return;
    skipTo(k);
    ends_.resize(k - 1 + count, std::uint32_t(end()));
}

void TextSlots::setEach(std::size_t k, std::u16string_view text)
{
    if (text.empty())
        return;
    makeRoom(text.size());
    skipTo(k);
    const std::size_t first = end();
    std::copy(text.begin(), text.end(), chars_.begin() + first);
    ends_.resize(ends_.size() + text.size());
    std::iota(ends_.end() - text.size(), ends_.end(), std::uint32_t(first + 1));
}

void TextSlots::skipTo(std::size_t k)
{
    if (k <= last())
        throw std::logic_error("TextSlots: slots are written once, in ascending order");
    ends_.resize(k - 1, std::uint32_t(end()));
}

void TextSlots::makeRoom(std::size_t chars)
{
    if (chars + ShortWidth > MaxChars - end())
        throw std::length_error("TextSlots: more characters than slot ends can count");
    // Room for short slots after it too, so that they are copied straight in. The buffer grows
    // a step at a time, so that memory never written is never touched; its capacity grows
    // geometrically by itself.
    constexpr std::size_t Step = 1 << 12;
    const std::size_t needed = end() + chars + ShortWidth;
    if (chars_.size() < needed)
        chars_.resize(std::min(needed + Step, MaxChars));
}

std::u16string_view TextSlots::characters(std::size_t len) const
{
    // Slot k ends at k for every k up to len; checked without a branch per slot, as texts are
    // long.
    std::uint32_t differs = len > last();
    for (std::size_t k = 1; k <= std::min(len, last()); ++k)
        differs |= ends_[k - 1] ^ std::uint32_t(k);
    if (differs != 0)
        throw std::logic_error("TextSlots: a slot does not hold exactly one character");
    return { chars_.data(), len };
}

std::u16string_view TextSlots::joined(std::size_t len) const
{
    len = std::min(len, last());
    return { chars_.data(), len == 0 ? 0 : ends_[len - 1] };
}

std::u16string TextSlots::takeJoined()
{
    chars_.resize(end());
    std::u16string joined = std::move(chars_);
    *this = TextSlots();
    return joined;
}

void TextSlots::reserve(std::size_t slots, std::size_t chars)
{
    ends_.reserve(slots);
    chars_.reserve(chars);
}

std::size_t SplitCells(std::u16string_view text, TextSlots &cells)
{
    // Room for the five sentinels the decoder writes after the text, so they cost no copy.
    cells.reserve(text.size() + 5, text.size() + 5);
    cells.setEach(1, text);
    return text.size();
}

void JoinPieces(const TextSlots &pieces, std::size_t len, std::u16string &output)
{
    output.assign(pieces.joined(len));
}

void JoinPieces(TextSlots &&pieces, std::size_t len, std::u16string &output)
{
    if (len >= pieces.last())
        output = pieces.takeJoined();
    else
        JoinPieces(pieces, len, output);
}

}
