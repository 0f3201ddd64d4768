#include "text_slots.h"

#include <stdexcept>

namespace quorvex {

std::u16string_view TextSlots::operator[](std::size_t k) const
{
    if (k == 0 || k >= ends_.size())
        return {};
    return std::u16string_view(chars_).substr(ends_[k - 1], ends_[k] - ends_[k - 1]);
}

void TextSlots::set(std::size_t k, std::initializer_list<std::u16string_view> parts)
{
    if (k <= last())
        throw std::logic_error("TextSlots: slots are written once, in ascending order");
    ends_.resize(k, chars_.size());
    for (const auto part : parts)
        chars_.append(part);
    ends_.push_back(chars_.size());
}

void TextSlots::reserve(std::size_t slots, std::size_t chars)
{
    ends_.reserve(slots + 1);
    chars_.reserve(chars);
}

std::size_t SplitCells(std::u16string_view text, TextSlots &cells)
{
    cells.reserve(text.size(), text.size());
    for (std::size_t k = 1; k <= text.size(); ++k)
        cells.set(k, text.substr(k - 1, 1));
    return text.size();
}

void JoinPieces(const TextSlots &pieces, std::size_t len, std::u16string &output)
{
    output.clear();
    for (std::size_t k = 1; k <= len; ++k)
        output.append(pieces[k]);
}

}
