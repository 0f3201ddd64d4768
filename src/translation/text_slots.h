#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex {

// A numbered row of strings, slot 0 upwards, each empty until written: the cells of an input
// text and the pieces of its translation. Slots are written once each, in ascending order, so
// they are kept end to end in one buffer, which is then their concatenation. Beside it one byte
// per slot holds the slot's width; while every slot holds exactly one character, as the cells of
// a text do, not even that is needed. A long text costs a few allocations, not one per slot, and
// the row grows with the text.
class TextSlots {
public:
    // Slot k; a slot never written, slot 0 included, reads as "".
    std::u16string_view operator[](std::size_t k) const
    {
        if (k == 0 || k > last_)
            return {};
        if (uniform_)
            return { chars_.data() + k - 1, 1 };
        return slotAt(k - 1);
    }

    // Writes slot k as text, or as the concatenation of parts. Slots between the last one written
    // and k stay empty. Throws std::logic_error when k is 0 or not above the last slot written.
    void set(std::size_t k, std::u16string_view text)
    {
        // The next slot, in room already made: the common case, kept short.
        if (k == last_ + 1 && chars_.size() - used_ >= text.size()
            && (uniform_
                    ? text.size() == 1
                    : text.size() < std::size_t(Width::Wide) && widths_.size() % BlockSize != 0)) {
            if (!uniform_)
                widths_.push_back(Width(text.size()));
            copyShort(text, chars_.data() + used_);
            used_ += text.size();
            last_ = k;
        } else {
            setOther(k, text);
        }
    }
    void set(std::size_t k, std::initializer_list<std::u16string_view> parts);
    // Writes slots k, k + 1, ... with one character of text each, as a loop of set would.
    void setEach(std::size_t k, std::u16string_view text);

    // The highest slot written, 0 for none.
    std::size_t last() const { return last_; }

    // Slots 1..len as one text whose k-th character is slot k, when each of them holds exactly
    // one character, as cells do. Throws std::logic_error when one does not.
    std::u16string_view characters(std::size_t len) const;

    // Slots 1..len end to end.
    std::u16string_view joined(std::size_t len) const;
    // Slots 1..last() end to end, taking over the buffer; the row is left empty.
    std::u16string takeJoined();

    // Makes room for slots holding this many characters in all.
    void reserve(std::size_t chars) { chars_.reserve(chars); }

private:
    // A slot's width, Wide for one kept in wideSlots_. Not a char type, so that writing widths
    // does not make the compiler reload everything else.
    enum class Width : std::uint8_t { Wide = 255 };
    static constexpr std::size_t BlockSize = 64;

    // Copies text to out. Most slots hold one to four characters, whose widths follow each other
    // too irregularly for a branch on the width, or a call to a general copy, to be quick: four
    // copies that overlap where the text is shorter do for all of them.
    static void copyShort(std::u16string_view text, char16_t *out)
    {
        const std::size_t n = text.size();
        if (n - 1 < 4) {
            out[0] = text[0];
            out[(n - 1) / 2] = text[(n - 1) / 2];
            out[n / 2] = text[n / 2];
            out[n - 1] = text[n - 1];
        } else if (n != 0) {
            std::copy(text.begin(), text.end(), out);
        }
    }
    void write(std::u16string_view text)
    {
        if (chars_.size() - used_ < text.size())
            makeRoom(text.size());
        copyShort(text, chars_.data() + used_);
        used_ += text.size();
    }
    void pushWidth(std::size_t width)
    {
        if (widths_.size() % BlockSize == 0)
            blockStarts_.push_back(used_);
        if (width >= std::size_t(Width::Wide))
            return pushWideWidth(width);
        widths_.push_back(Width(width));
    }
    // set, for the cases it leaves out.
    void setOther(std::size_t k, std::u16string_view text);
    void pushWideWidth(std::size_t width);
    void makeRoom(std::size_t chars);
    void leaveUniform();
    std::size_t widthAt(std::size_t index) const;
    std::u16string_view slotAt(std::size_t index) const;

    // The slots end to end in the first used_ characters; the rest is room to write into, made a
    // little at a time so that memory reserved but never written is never touched.
    std::u16string chars_;
    std::size_t used_ = 0;
    std::size_t last_ = 0;
    // Every slot 1..last_ holds one character; widths are then not kept.
    bool uniform_ = true;
    // widths_[k - 1] is the width of slot k.
    std::vector<Width> widths_;
    std::vector<std::pair<std::size_t, std::size_t>> wideSlots_; // index, width; ascending
    // Where each block of BlockSize slots starts in chars_, so a read adds up one block at most.
    std::vector<std::size_t> blockStarts_;
};

// Cell k := the k-th character (UTF-16 code unit) of text, for k = 1 .. text.size(), in
// ascending order. Returns the number of cells written.
std::size_t SplitCells(std::u16string_view text, TextSlots &cells);

// output := pieces[1] + pieces[2] + ... + pieces[len].
void JoinPieces(const TextSlots &pieces, std::size_t len, std::u16string &output);
// The same for pieces no longer needed, whose buffer becomes the output when it can.
void JoinPieces(TextSlots &&pieces, std::size_t len, std::u16string &output);

}
