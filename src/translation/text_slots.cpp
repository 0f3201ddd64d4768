#include "text_slots.h"

#include <algorithm>
#include <stdexcept>

namespace quorvex {

void TextSlots::set(std::size_t k, std::initializer_list<std::u16string_view> parts)
{
    if (k <= last_)
        throw std::logic_error("TextSlots: slots are written once, in ascending order");
    std::size_t width = 0;
    for (const auto part : parts)
        width += part.size();
    if (uniform_ && (width != 1 || k != last_ + 1))
        leaveUniform();
    if (!uniform_) {
        for (std::size_t skipped = last_ + 1; skipped < k; ++skipped)
            pushWidth(0);
        pushWidth(width);
    }
    for (const auto part : parts)
        write(part);
    last_ = k;
}

void TextSlots::setOther(std::size_t k, std::u16string_view text) { set(k, { text }); }

void TextSlots::setEach(std::size_t k, std::u16string_view text)
{
    if (text.empty())
        return;
    set(k, text.substr(0, 1));
    if (!uniform_) {
        for (std::size_t i = 1; i < text.size(); ++i)
            set(k + i, text.substr(i, 1));
        return;
    }
    // Single characters one after another stay uniform: the text is the slots.
    if (chars_.size() - used_ < text.size() - 1)
        makeRoom(text.size() - 1);
    std::copy(text.begin() + 1, text.end(), chars_.data() + used_);
    used_ += text.size() - 1;
    last_ += text.size() - 1;
}

std::u16string_view TextSlots::characters(std::size_t len) const
{
    if (!uniform_ || len > last_)
        throw std::logic_error("TextSlots: a slot does not hold exactly one character");
    return { chars_.data(), len };
}

std::u16string_view TextSlots::joined(std::size_t len) const
{
    if (len >= last_)
        return { chars_.data(), used_ };
    return { chars_.data(), uniform_ ? len : std::size_t(slotAt(len).data() - chars_.data()) };
}

std::u16string TextSlots::takeJoined()
{
    chars_.resize(used_);
    std::u16string joined = std::move(chars_);
    *this = TextSlots();
    return joined;
}

void TextSlots::pushWideWidth(std::size_t width)
{
    wideSlots_.emplace_back(widths_.size(), width);
    widths_.push_back(Width::Wide);
}

void TextSlots::makeRoom(std::size_t chars)
{
    // As much again as there is, up to a fixed step.
    constexpr std::size_t MaxStep = 1 << 15;
    chars_.resize(used_ + std::max(chars, std::min(used_ + 16, MaxStep)));
}

void TextSlots::leaveUniform()
{
    uniform_ = false;
    widths_.assign(last_, Width(1));
    for (std::size_t start = 0; start < last_; start += BlockSize)
        blockStarts_.push_back(start);
}

std::size_t TextSlots::widthAt(std::size_t index) const
{
    if (widths_[index] != Width::Wide)
        return std::size_t(widths_[index]);
    return std::lower_bound(wideSlots_.begin(), wideSlots_.end(), std::pair(index, std::size_t(0)))
        ->second;
}

std::u16string_view TextSlots::slotAt(std::size_t index) const
{
    const std::size_t blockFirst = index - index % BlockSize;
    std::size_t start = blockStarts_[blockFirst / BlockSize];
    for (std::size_t j = blockFirst; j < index; ++j)
        start += widthAt(j);
    return { chars_.data() + start, widthAt(index) };
}

std::size_t SplitCells(std::u16string_view text, TextSlots &cells)
{
    // Room for the five sentinels the decoder writes after the text, so they cost no copy.
    cells.reserve(text.size() + 5);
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
