#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// A numbered row of strings, slot 0 upwards, each empty until written: the cells of an input
// text and the pieces of its translation. Slots are only ever written in ascending order, so
// they are kept end to end in one buffer: a long text costs a few allocations, not one per
// character, and the row grows with the text.
class TextSlots {
public:
    // Slot k; a slot never written, slot 0 included, reads as "".
    std::u16string_view operator[](std::size_t k) const;

    // Writes slot k as the concatenation of parts. Slots between the last one written and k
    // stay empty. Throws std::logic_error when k is 0 or not above the last slot written.
    void set(std::size_t k, std::initializer_list<std::u16string_view> parts);
    void set(std::size_t k, std::u16string_view text) { set(k, { text }); }

    // The highest slot written, 0 for none.
    std::size_t last() const { return ends_.size() - 1; }

    void reserve(std::size_t slots, std::size_t chars);

private:
    std::u16string chars_;
    // ends_[k] is where slot k ends in chars_; slot k starts where slot k - 1 ends.
    std::vector<std::size_t> ends_ { 0 };
};

// Cell k := the k-th character (UTF-16 code unit) of text, for k = 1 .. text.size(), in
// ascending order. Returns the number of cells written.
std::size_t SplitCells(std::u16string_view text, TextSlots &cells);

// output := pieces[1] + pieces[2] + ... + pieces[len].
void JoinPieces(const TextSlots &pieces, std::size_t len, std::u16string &output);

}
