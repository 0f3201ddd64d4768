#pragma once

// The steps of the decoder: the rules that decide each one, and the tables that hold their
// decisions ready to be looked up. The decoder and its tests share them.

#include "buffers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace quorvex::decoding {

// One step of the decoder: what it writes and how many cells it takes in, 1 to 4. The cells after
// the first are its followers, which write nothing.
struct Step {
    std::u16string_view output;
    std::size_t taken;
};

// The cells a step at position i may look at: the one before, its own, and the five after.
class Window {
public:
    static constexpr std::size_t Reach = Cells::SentinelCount;

    // cells[k] is cell k.
    Window(std::u16string_view cells, std::size_t i)
        : cells_(cells)
        , i_(i)
    {
    }
    char16_t current() const { return cells_[i_]; }
    char16_t prev() const { return cells_[i_ - 1]; }
    // Cell i + n, for n = 1 .. 5. Throws std::out_of_range further on: the sentinels end there.
    char16_t next(std::size_t n) const
    {
        if (n > Reach)
            throw std::out_of_range("decoder: a look past the sentinels");
        reach_ = std::max(reach_, n);
        return cells_[i_ + n];
    }
    // How far after cell i the rules have looked so far: the step there is decided by the cells
    // up to i + reach() alone.
    std::size_t reach() const { return reach_; }
    // Where cell i is, to look at the cells around it directly, from 1 before to 5 after.
    const char16_t *first() const { return cells_.data() + i_; }
    // Cells i .. i + m - 1 as one text, for output that passes unchanged.
    std::u16string_view cells(std::size_t m) const { return cells_.substr(i_, m); }

private:
    std::u16string_view cells_;
    std::size_t i_;
    mutable std::size_t reach_ = 0;
};

// The step at w, worked out by the decoder's rules.
Step DecodeStep(const Window &w);

// The cells of a window on their own, from the one before the step to the fifth after its first.
using WindowCells = std::array<char16_t, 2 + Window::Reach>;
inline Window WindowOn(const WindowCells &cells) { return { { cells.data(), cells.size() }, 1 }; }

// A step as the tables hold it: the one character it writes and the cells it takes in. taken is
// 0 for a step the tables leave to the rules, one that writes other than one character. Both are
// of 16 bits, so that a step is copied as one word, with no padding; left uninitialized by
// default, as a block's worth of them is made for every text.
struct TableStep {
    char16_t output;
    std::uint16_t taken;
};

// The steps of the rules, worked out for every window in which they differ.
//
// Most steps depend on their first two cells alone: those of all pairs of ASCII characters are
// held by the pair, and a character outside ASCII, which starts no code and is part of none,
// shares the place of DEL. The steps of four open pairs depend on more cells: the slash codes look
// one cell back, "|-" and "|_" further ahead. At each cell that the rules of the open pairs look
// at, the characters fall into groups that lead them the same way, listed by hand below; those
// of no group form one more, group 0. An open pair's step is held by its number and the group of
// the character at each of those cells. The decoder's tests ask the tables about every key with
// every character at every cell of the window, against the rules, so a rule that these lists do
// not follow fails them.
inline constexpr std::array<std::u16string_view, 4> OpenPairs = { u"|-", u"|_", u"/\\", u"\\/" };

// A cell the rules of the open pairs look at, by its offset from the step's first cell, and the
// groups of characters they tell apart there.
struct Look {
    int offset;
    std::array<std::u16string_view, 6> groups;

    constexpr std::size_t groupCount() const
    {
        std::size_t count = 1;
        while (count <= groups.size() && !groups[count - 1].empty())
            ++count;
        return count;
    }
};
inline constexpr std::array<Look, 5> OpenLooks = { {
    { -1, { u"/", u"\\" } },
    { 2, { u"|", u"/", u"\\" } },
    { 3, { u")-#<?", u">", u"3", u"_", u"/", u"\\" } },
    { 4, { u"<", u"/", u"\\" } },
    { 5, { u"\\" } },
} };

// An open pair's key in mixed radix: the pair's number is the lowest digit, and the group at each
// look a digit above it.
inline constexpr std::size_t OpenKeyCount = [] {
    std::size_t count = OpenPairs.size();
    for (const Look &look : OpenLooks)
        count *= look.groupCount();
    return count;
}();

// For each ASCII character and each look, what the character's group there adds to the key.
using LookKeyTable = std::array<std::array<std::uint16_t, OpenLooks.size()>, 128>;
inline constexpr LookKeyTable LookKeys = [] {
    LookKeyTable table {};
    std::size_t weight = OpenPairs.size();
    for (std::size_t l = 0; l < OpenLooks.size(); ++l) {
        const Look &look = OpenLooks[l];
        for (std::size_t g = 1; g < look.groupCount(); ++g) {
            for (const char16_t c : look.groups[g - 1])
                table[c][l] = std::uint16_t(g * weight);
        }
        weight *= look.groupCount();
    }
    return table;
}();

class StepTables {
public:
    // Worked out from the rules at first use.
    static const StepTables &get();

    // The window of a pair's key: cell 0 before the pair, the sentinels after it.
    static WindowCells pairWindow(char16_t current, char16_t next1);
    // The window of an open pair's key: the pair, and a character of each group of the key at the
    // cells its rules look at.
    static WindowCells openKeyWindow(std::size_t key);

    // The character that a step of the tables starting with current writes: a character outside
    // ASCII, which shares the place of DEL, passes unchanged as DEL does.
    static char16_t outputAt(TableStep step, char16_t current)
    {
        return current < 128 ? step.output : current;
    }

    // The step of a pair of first cells by their places in the pair table. An open pair gives
    // taken 0 and its number as output.
    TableStep pairStepAt(std::size_t row, std::size_t column) const { return pairs_[row][column]; }
    static constexpr std::size_t tableIndex(char16_t c) { return c < 128 ? c : 127; }

    // Whether the step of a pair is that of an open pair, to be looked up by openStep.
    static bool isOpen(TableStep pair) { return pair.taken == 0 && pair.output < OpenPairs.size(); }

    // The step at the cell first, which starts the open pair of this number.
    TableStep openStep(std::size_t pairNumber, const char16_t *first) const
    {
        return open_[openKey(pairNumber, first, std::make_index_sequence<OpenLooks.size()>())];
    }

private:
    StepTables();

    // The key of the open step at first: the looks at fixed offsets, each a load.
    template <std::size_t... L>
    static std::size_t openKey(
        std::size_t pairNumber, const char16_t *first, std::index_sequence<L...>)
    {
        return pairNumber + (LookKeys[tableIndex(first[OpenLooks[L].offset])][L] + ...);
    }

    std::array<std::array<TableStep, 128>, 128> pairs_;
    std::array<TableStep, OpenKeyCount> open_;
};

}
