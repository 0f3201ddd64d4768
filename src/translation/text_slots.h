#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// A numbered row of strings, slot 0 upwards, each empty until written: the cells of an input
// text and the pieces of its translation. Slots are written once each, in ascending order, so
// they are kept end to end in one buffer, which is then their concatenation, with where each
// one ends beside it. A long text costs a few allocations, not one per slot, and the row grows
// with the text.
class TextSlots {
    // The widest slot, and the most empty slots after it, that the quick paths write.
    static constexpr std::size_t ShortWidth = 4;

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
    void set(std::size_t k, std::u16string_view text)
    {
        // The next slot, short, with room for it: the common case, kept quick.
        if (k == last_ + 1 && text.size() - 1 < ShortWidth && hasShortRoom()) {
            copyShort(text, chars_.data() + end());
            ends_[k] = std::uint32_t(end() + text.size());
            last_ = k;
        } else {
            setOther(k, text);
        }
    }
    void set(std::size_t k, std::initializer_list<std::u16string_view> parts);
    // Writes slots k .. k + count - 1 as "", as a loop of set would.
    void setEmpty(std::size_t k, std::size_t count)
    {
        // The one to three followers of a decoded code: three are written, those past count left
        // as room, so that no branch depends on count.
        if (k == last_ + 1 && count < ShortWidth && hasShortRoom()) {
            std::fill_n(ends_.begin() + std::ptrdiff_t(k), ShortWidth - 1, ends_[last_]);
            last_ += count;
        } else {
            setEmptyOther(k, count);
        }
    }
    // Writes slot k as text and the emptyAfter slots after it as "", as set and setEmpty would:
    // a decoded code and its followers.
    void set(std::size_t k, std::u16string_view text, std::size_t emptyAfter)
    {
        // The common case in one go, with one check for room: a short slot and up to
        // ShortWidth - 1 empty ones after it all end where its text does. ShortWidth ends are
        // written, those past the followers left as room, so that no branch depends on the count.
        if (k == last_ + 1 && text.size() - 1 < ShortWidth && emptyAfter < ShortWidth
            && hasShortRoom()) {
            const std::size_t start = end();
            copyShort(text, chars_.data() + start);
            std::fill_n(
                ends_.begin() + std::ptrdiff_t(k), ShortWidth, std::uint32_t(start + text.size()));
            last_ = k + emptyAfter;
        } else {
            set(k, text);
            setEmpty(k + 1, emptyAfter);
        }
    }
    // Writes slots k, k + 1, ... with one character of text each, as a loop of set would.
    void setEach(std::size_t k, std::u16string_view text);
    // Writes slots from k on as runs, as a loop of set(k, text, emptyAfter) would, for the many
    // short runs of a decoded text: each run is one character in a slot and 0 to
    // MaxRunWidth - 1 empty slots after it. produce(add) gives the runs in order by calling
    // add(character, width), width being the run's slots, over at most maxSlots slots in all;
    // they are written straight into room made for them first. add throws
    // std::invalid_argument for a width out of range or past maxSlots, and then none of the
    // runs is kept. Throws std::logic_error as set does.
    static constexpr std::size_t MaxRunWidth = ShortWidth;
    template <typename Produce> void setRuns(std::size_t k, std::size_t maxSlots, Produce produce)
    {
        skipTo(k);
        keepEnds();
        makeRoom(maxSlots, maxSlots);
        std::uint32_t end = std::uint32_t(this->end());
        char16_t *out = chars_.data() + end;
        std::uint32_t *ends = ends_.data() + k;
        const std::uint32_t *const endsLimit = ends + maxSlots;
        produce([&](char16_t character, std::size_t width) {
            if (width - 1 >= MaxRunWidth || width > std::size_t(endsLimit - ends))
                throw std::invalid_argument("TextSlots: a run out of range");
            *out++ = character;
            // ShortWidth ends whatever the width, so that no branch depends on it: those past
            // the run are the next run's to write, or room.
            std::fill_n(ends, ShortWidth, ++end);
            ends += width;
        });
        last_ = std::size_t(ends - ends_.data()) - 1;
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
    // Copies text of one to ShortWidth characters to out. Slot widths follow each other too
    // irregularly for a branch on the width, or a call to a general copy, to be quick: four
    // copies that overlap where the text is shorter do for all of them.
    static void copyShort(std::u16string_view text, char16_t *out)
    {
        const std::size_t n = text.size();
        out[0] = text[0];
        out[(n - 1) / 2] = text[(n - 1) / 2];
        out[n / 2] = text[n / 2];
        out[n - 1] = text[n - 1];
    }

    // Where slot k ends in chars_, and where the last slot written ends.
    std::size_t endOf(std::size_t k) const { return ends_.empty() ? k : ends_[k]; }
    std::size_t end() const { return endOf(last_); }
    // Whether ShortWidth more slots and characters fit in the room made, their ends kept.
    bool hasShortRoom() const
    {
        return ends_.size() > last_ + ShortWidth && chars_.size() - end() >= ShortWidth;
    }
    // set and setEmpty, for the cases they leave out.
    void setOther(std::size_t k, std::u16string_view text);
    void setEmptyOther(std::size_t k, std::size_t count);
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
