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

    // Makes buffer hold at least needed elements, and a step more where its capacity allows:
    // memory never written is never touched, and capacity grows geometrically by itself.
    template <typename Buffer> void growTo(Buffer &buffer, std::size_t needed)
    {
        constexpr std::size_t Step = 1 << 12;
        if (buffer.size() < needed)
            buffer.resize(std::max(needed, std::min(needed + Step, buffer.capacity())));
    }

}

void TextSlots::set(std::size_t k, std::initializer_list<std::u16string_view> parts)
{
    std::size_t width = 0;
    for (const auto part : parts)
        width += part.size();
    skipTo(k);
    if (width != 1)
        keepEnds();
    makeRoom(1, width);
    std::size_t at = end();
    for (const auto part : parts)
        at = std::copy(part.begin(), part.end(), chars_.begin() + std::ptrdiff_t(at))
            - chars_.begin();
    if (!ends_.empty())
        ends_[k] = std::uint32_t(at);
    last_ = k;
}

void TextSlots::setEmpty(std::size_t k, std::size_t count)
{
    if (count == 0)
        return;
    // Slot k first, so that it is the one that must be above the last slot written.
    skipTo(k);
    skipTo(k + count);
}

void TextSlots::setEach(std::size_t k, std::u16string_view text)
{
    if (text.empty())
        return;
    skipTo(k);
    makeRoom(text.size(), text.size());
    const std::size_t first = end();
    std::copy(text.begin(), text.end(), chars_.begin() + std::ptrdiff_t(first));
    if (!ends_.empty()) {
        std::iota(ends_.begin() + std::ptrdiff_t(k),
            ends_.begin() + std::ptrdiff_t(k + text.size()), std::uint32_t(first + 1));
    }
    last_ = k + text.size() - 1;
}

void TextSlots::skipTo(std::size_t k)
{
    if (k <= last_)
        throw std::logic_error("TextSlots: slots are written once, in ascending order");
    if (k == last_ + 1)
        return;
    keepEnds();
    makeRoom(k - 1 - last_, 0);
    std::fill(
        ends_.begin() + std::ptrdiff_t(last_ + 1), ends_.begin() + std::ptrdiff_t(k), ends_[last_]);
    last_ = k - 1;
}

void TextSlots::makeRoom(std::size_t slots, std::size_t chars)
{
    if (chars + ShortWidth > MaxChars - end())
        throw std::length_error("TextSlots: more characters than slot ends can count");
    growTo(chars_, end() + chars + ShortWidth);
    // No room for characters that no slot end could count.
    chars_.resize(std::min(chars_.size(), MaxChars));
    if (!ends_.empty())
        growTo(ends_, last_ + 1 + slots + ShortWidth);
}

// While every slot holds one character, slot k ends at k.
void TextSlots::keepEnds()
{
    if (!ends_.empty())
        return;
    ends_.resize(last_ + 1);
    std::iota(ends_.begin(), ends_.end(), std::uint32_t(0));
    makeRoom(0, 0);
}

std::u16string_view TextSlots::characters(std::size_t len) const
{
    // Slot k ends at k for every k up to len: always so while ends are not kept, else checked
    // without a branch per slot, as texts are long.
    std::uint32_t differs = len > last_;
    for (std::size_t k = 1; !ends_.empty() && k <= std::min(len, last_); ++k)
        differs |= ends_[k] ^ std::uint32_t(k);
    if (differs != 0)
        throw std::logic_error("TextSlots: a slot does not hold exactly one character");
    return { chars_.data(), len };
}

std::u16string_view TextSlots::joined(std::size_t len) const
{
    return { chars_.data(), endOf(std::min(len, last_)) };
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
    ends_.reserve(last_ + 1 + slots + ShortWidth);
    chars_.reserve(end() + chars + ShortWidth);
}

void TextSlots::clear()
{
    chars_.clear();
    ends_.clear();
    last_ = 0;
}

std::size_t SplitCells(std::u16string_view text, TextSlots &cells)
{
    // Room for the five sentinels the decoder writes after the text, so they cost no copy.
    cells.reserve(0, text.size() + 5);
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
