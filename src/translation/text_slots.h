#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// A text of up to four characters held by value, the rest of its room zero: the pieces of a
// translation are nearly all this short, and are copied whole, in one go, whatever their size.
struct ShortText {
    static constexpr std::size_t Capacity = 4;

    std::array<char16_t, Capacity> chars {};
    std::uint8_t size = 0;

    constexpr ShortText() = default;
    // Throws std::length_error for a text longer than Capacity.
    constexpr ShortText(std::u16string_view text)
        : size(std::uint8_t(text.size()))
    {
        if (text.size() > Capacity)
            throw std::length_error("ShortText: longer than its capacity");
        std::copy(text.begin(), text.end(), chars.begin());
    }
    constexpr ShortText(std::initializer_list<char16_t> text)
        : ShortText(std::u16string_view(text.begin(), text.size()))
    {
    }

    constexpr std::u16string_view view() const { return { chars.data(), size }; }
};

// A numbered row of strings, slot 0 upwards, each empty until written: the cells of an input
// text and the pieces of its translation. Slots are written once each, in ascending order, so
// they are kept end to end in one buffer, which is then their concatenation, with where each
// one ends beside it. A long text costs a few allocations, not one per slot, and the row grows
// with the text.
class TextSlots {
    // The widest piece, and the most empty slots after one, that setShort writes.
    static constexpr std::size_t ShortWidth = ShortText::Capacity;

public:
    // Slot k; a slot never written, slot 0 included, reads as "".
    std::u16string_view operator[](std::size_t k) const
    {
        if (k == 0 || k > last_)
            return {};
        return { chars_.data() + endOf(k - 1), endOf(k) - endOf(k - 1) };
    }

    // Writes slot k as text, or as the concatenation of parts. Slots between the last one written
    // and k stay empty. Throws std::logic_error when k is 0 or not above the last slot written.
    void set(std::size_t k, std::u16string_view text) { set(k, { text }); }
    void set(std::size_t k, std::initializer_list<std::u16string_view> parts);
    // Writes slots k .. k + count - 1 as "", as a loop of set would.
    void setEmpty(std::size_t k, std::size_t count);
    // Writes slot k as text and the emptyAfter slots after it as "", as set and setEmpty would:
    // a decoded code and its followers.
    void set(std::size_t k, std::u16string_view text, std::size_t emptyAfter)
    {
        set(k, text);
        setEmpty(k + 1, emptyAfter);
    }
    // Writes slots k, k + 1, ... with one character of text each, as a loop of set would.
    void setEach(std::size_t k, std::u16string_view text);
    // Writes slots from k on as a loop of set(k, text, emptyAfter) would, for the many short
    // pieces of a translation, straight into room made for them first. produce(add) gives them
    // in order by calling add(text, emptyAfter), add taken by reference, text a ShortText of one
    // character or more, or one character, and emptyAfter below MaxShortEmpty, over at most
    // maxSlots slots and maxChars characters in all. add throws std::invalid_argument for a
    // piece out of range or past those limits, and then none of the pieces is kept. Throws
    // std::logic_error as set does.
    static constexpr std::size_t MaxShortEmpty = ShortWidth;
    template <typename Produce>
    void setShort(std::size_t k, std::size_t maxSlots, std::size_t maxChars, Produce produce)
    {
        skipTo(k);
        keepEnds();
        makeRoom(maxSlots, maxChars);
        ShortWriter writer(chars_.data() + end(), maxChars, ends_.data() + k, maxSlots);
        produce(writer);
        last_ = std::size_t(writer.nextEnd() - ends_.data()) - 1;
    }

    // The highest slot written, 0 for none.
    std::size_t last() const { return last_; }

    // Slots 1..len as one text whose k-th character is slot k, when each of them holds exactly
    // one character, as cells do. Throws std::logic_error when one does not.
    std::u16string_view characters(std::size_t len) const;

    // Slots 1..len end to end.
    std::u16string_view joined(std::size_t len) const;
    // Slots 1..last() end to end, taking over the buffer; the row is left empty.
    std::u16string takeJoined();

    // Makes room for this many slots holding this many characters in all.
    void reserve(std::size_t slots, std::size_t chars);
    // Empties the row, keeping the room made in its buffers for the next text.
    void clear();

private:
    // What setShort hands its producer to add each piece with.
    class ShortWriter {
    public:
        ShortWriter(char16_t *out, std::size_t maxChars, std::uint32_t *ends, std::size_t maxSlots)
            : out_(out)
            , outLimit_(out + maxChars)
            , end_(ends[-1])
            , ends_(ends)
            , endsLimit_(ends + maxSlots)
        {
        }
        // Where it has come to is its own: the producer takes it by reference.
        ShortWriter(const ShortWriter &) = delete;
        ShortWriter &operator=(const ShortWriter &) = delete;

        void operator()(const ShortText &text, std::size_t emptyAfter)
        {
            check(text.size, emptyAfter);
            // All of its room, which makeRoom leaves after the last character asked for.
            std::memcpy(out_, text.chars.data(), sizeof text.chars);
            advance(text.size, emptyAfter);
        }
        void operator()(char16_t character, std::size_t emptyAfter)
        {
            check(1, emptyAfter);
            *out_ = character;
            advance(1, emptyAfter);
        }

        const std::uint32_t *nextEnd() const { return ends_; }

    private:
        void check(std::size_t size, std::size_t emptyAfter) const
        {
            if (size - 1 >= ShortWidth || emptyAfter >= MaxShortEmpty
                || size > std::size_t(outLimit_ - out_)
                || emptyAfter >= std::size_t(endsLimit_ - ends_))
                throw std::invalid_argument("TextSlots: a short piece out of range");
        }
        void advance(std::size_t size, std::size_t emptyAfter)
        {
            out_ += size;
            end_ += std::uint32_t(size);
            // ShortWidth ends whatever the number of empty slots, so that no branch depends on
            // it: those past them are the next piece's to write, or room.
            std::fill_n(ends_, ShortWidth, end_);
            ends_ += 1 + emptyAfter;
        }

        char16_t *out_;
        const char16_t *outLimit_;
        std::uint32_t end_;
        std::uint32_t *ends_;
        const std::uint32_t *endsLimit_;
    };

    // Where slot k ends in chars_, and where the last slot written ends.
    std::size_t endOf(std::size_t k) const { return ends_.empty() ? k : ends_[k]; }
    std::size_t end() const { return endOf(last_); }
    // Writes the slots after the last one written, up to k - 1, as "". Throws std::logic_error
    // when k is 0 or not above the last slot written.
    void skipTo(std::size_t k);
    // Keeps the end of every slot from now on, as a slot of another width or an empty one is
    // written.
    void keepEnds();
    // Makes room for this many more slots and characters, and short ones after them.
    void makeRoom(std::size_t slots, std::size_t chars);

    // Slots 1..last_ end to end, then room: both buffers are filled a little ahead of need, so
    // that short slots are written straight in.
    std::u16string chars_;
    // ends_[k] is where slot k ends in chars_; slot 0, never written, ends at 0. 32 bits, as
    // every slot costs these bytes. While every slot holds one character, as the cells of a text
    // do, slot k ends at k and ends_ is left empty: cells cost no more than their text.
    std::vector<std::uint32_t> ends_;
    std::size_t last_ = 0;
};

// Cell k := the k-th character (UTF-16 code unit) of text, for k = 1 .. text.size(), in
// ascending order. Returns the number of cells written.
std::size_t SplitCells(std::u16string_view text, TextSlots &cells);

// output := pieces[1] + pieces[2] + ... + pieces[len].
void JoinPieces(const TextSlots &pieces, std::size_t len, std::u16string &output);
// The same for pieces no longer needed, whose buffer becomes the output when it can.
void JoinPieces(TextSlots &&pieces, std::size_t len, std::u16string &output);

}
