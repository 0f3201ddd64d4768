#pragma once

// The steps of the decoder: the rules that decide each one, and the tables, worked out from those
// rules, that the walk looks them up in.

#include "buffers.h"
#include "encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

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
    // Cells i .. i + m - 1 as one text, for output that passes unchanged.
    std::u16string_view cells(std::size_t m) const { return cells_.substr(i_, m); }

private:
    std::u16string_view cells_;
    std::size_t i_;
    mutable std::size_t reach_ = 0;
};

// The step at w, worked out by the decoder's rules.
Step DecodeStep(const Window &w);

// The characters the rules tell apart: those the letters' codes are made of, worked out from the
// encoder's alphabet, and the space, each a class of its own. Every other character starts no
// code and is part of none, passes unchanged, and falls in one last class, that of the others.
inline constexpr std::size_t SignificantCount = [] {
    std::array<bool, 128> seen {};
    std::size_t count = 1; // the space
    for (const std::u16string_view code : HackerAlphabet) {
        for (const char16_t c : code) {
            count += !seen[c];
            seen[c] = true;
        }
    }
    return count;
}();
inline constexpr std::array<char16_t, SignificantCount> Significant = [] {
    std::array<char16_t, SignificantCount> significant {};
    std::array<bool, 128> seen {};
    std::size_t n = 0;
    for (const std::u16string_view code : HackerAlphabet) {
        for (const char16_t c : code) {
            if (!seen[c])
                significant[n++] = c;
            seen[c] = true;
        }
    }
    significant[n] = u' ';
    return significant;
}();
inline constexpr std::size_t ClassCount = SignificantCount + 1;
inline constexpr std::uint8_t OtherClass = ClassCount - 1;
// The class of each byte or ASCII character; bytes from 0x80 up, which in UTF-8 only make up
// characters outside ASCII, are others.
inline constexpr std::array<std::uint8_t, 256> ClassOf = [] {
    std::array<std::uint8_t, 256> classes {};
    classes.fill(OtherClass);
    for (std::size_t n = 0; n < Significant.size(); ++n)
        classes[Significant[n]] = std::uint8_t(n);
    return classes;
}();
inline std::uint8_t ClassOfCharacter(char c) { return ClassOf[std::uint8_t(c)]; }
inline std::uint8_t ClassOfCharacter(char16_t c) { return c < 128 ? ClassOf[c] : OtherClass; }

// The decoder as a machine that takes in one character at a time. Its state is what the walk has
// seen and not yet decided: the cells of the steps that wait for what comes next (at most five),
// and the cell before them, which the slash codes look back at. Each character moves it to its
// next state and writes the steps that it settles. All is worked out from DecodeStep when the
// program is built (decoder_tables.h): for each state and each class of character, the rules are
// asked about the cells seen; states that act alike on every text are then merged, a few dozen in
// all.
class StepTables {
public:
    // What one character does: the text written, then the character itself where it passes
    // unchanged (advance is then size + 1), and the next state, as the index of its first
    // transition. Sixteen bytes, copied whole: the text is written with one store.
    struct Transition {
        static constexpr std::size_t MostText = 12;
        char text[MostText];
        std::uint8_t size;
        std::uint8_t advance;
        std::uint16_t next;
    };
    static_assert(sizeof(Transition) == 16);

    // The tables the build worked out.
    static const StepTables &get();

    constexpr StepTables(std::span<const Transition> transitions,
        std::span<const std::uint16_t> pairs, std::span<const std::uint8_t> held,
        std::span<const std::uint16_t> resumed, std::span<const std::string_view> atEnd,
        std::size_t mostPerCell)
        : transitions_(transitions)
        , pairs_(pairs)
        , held_(held)
        , resumed_(resumed)
        , atEnd_(atEnd)
        , mostPerCell_(mostPerCell)
    {
    }

    // The state of a walk at the start of a text; states are numbered from 0.
    static constexpr std::uint16_t Start = 0;
    std::size_t stateCount() const { return held_.size(); }

    // The transition of state by a character of class c.
    const Transition &at(std::size_t state, std::size_t c) const
    {
        return transitions_[state * ClassCount + c];
    }
    const Transition *transitions() const { return transitions_.data(); }
    // The state after two characters of classes c0 and c1, times ClassCount squared, at
    // pairBase + c0 * ClassCount + c1 with pairBase the state times ClassCount squared: the walk
    // then waits for one look-up per two characters, not two.
    const std::uint16_t *pairs() const { return pairs_.data(); }

    // The cells a state holds: those of the steps that wait for more.
    std::size_t held(std::size_t state) const { return held_[state]; }
    // The state of a walk resumed at the first of those cells: the cell before them seen, nothing
    // held.
    std::uint16_t resumed(std::size_t state) const { return resumed_[state]; }
    // What the steps held write when the text ends, the sentinels after them.
    std::string_view atEnd(std::size_t state) const { return atEnd_[state]; }
    // The most characters a step writes for each cell it takes in, rounded up: " LB*or*UE " for
    // "|_|3" gives 3.
    std::size_t mostPerCell() const { return mostPerCell_; }

private:
    std::span<const Transition> transitions_;
    std::span<const std::uint16_t> pairs_;
    std::span<const std::uint8_t> held_;
    std::span<const std::uint16_t> resumed_;
    std::span<const std::string_view> atEnd_;
    std::size_t mostPerCell_;
};

// For the tests, and for working the tables out: the steps that the rules settle for the cells
// seen, the first of them the cell before (cell 0) and the rest the undecided ones after it. Where
// the text ends (textEnds) the sentinels follow them and every step is settled. Returns what the
// settled steps write and the number of cells they take in.
struct Settled {
    std::u16string output;
    std::size_t taken = 0;
};
Settled SettleSteps(std::u16string_view seen, bool textEnds);

}
