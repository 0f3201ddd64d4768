#include "decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace quorvex {

namespace {

    constexpr std::u16string_view Sentinel = u"*";
    constexpr std::size_t SentinelCount = 5;

    // One step of the decoder: what it writes and how many cells it takes in.
    struct Step {
        std::u16string_view output;
        std::size_t taken;
    };

    // After "|", the second character of the two-character bar codes and their letters; "-" (h)
    // and "_" (l, u) need more look-ahead and are decided in barStep.
    constexpr std::u16string_view BarSeconds = u"3)#<>?";
    constexpr std::u16string_view BarLetters = u"bdfkpr";

    // The cells around position i, each one character. Cell 0, which is empty, reads as NoCell:
    // the only test that can reach it is the look-behind, which asks for a slash or a backslash,
    // so it matches nothing there, as the empty string would.
    class Window {
    public:
        static constexpr char16_t NoCell = 0;

        // text[k - 1] is cell k.
        constexpr Window(std::u16string_view text, std::size_t i)
            : text_(text)
            , i_(i)
        {
        }
        constexpr char16_t current() const { return text_[i_ - 1]; }
        constexpr char16_t prev() const { return i_ > 1 ? text_[i_ - 2] : NoCell; }
        constexpr char16_t next(std::size_t n) const { return text_[i_ - 1 + n]; }
        // The m cells starting at i as one text, for output that passes unchanged.
        constexpr std::u16string_view cells(std::size_t m) const { return text_.substr(i_ - 1, m); }

    private:
        std::u16string_view text_;
        std::size_t i_;
    };

    // "|_" followed by something: u, l, or the ambiguous "|_|3".
    constexpr Step barUnderscoreStep(const Window &w)
    {
        if (w.next(2) != u'|')
            return { u"l", 2 };
        switch (w.next(3)) {
        // The second bar starts the next letter: d, h, f, k or r.
        case u')':
        case u'-':
        case u'#':
        case u'<':
        case u'?':
            return { u"l", 2 };
        case u'>':
            return w.next(4) == u'<' ? Step { u"u", 3 } : Step { u"l", 2 };
        case u'3':
            return { u" LB*or*UE ", 4 };
        case u'_':
            return w.next(4) == u'/' && w.next(5) != u'\\' ? Step { u"u", 3 } : Step { u"l", 2 };
        default:
            return { u"u", 3 };
        }
    }

    constexpr Step barStep(const Window &w)
    {
        const char16_t next1 = w.next(1);
        if (next1 == u'-')
            return w.next(2) == u'|' ? Step { u"h", 3 } : Step { w.cells(2), 2 };
        if (const auto at = BarSeconds.find(next1); at != std::u16string_view::npos)
            return { BarLetters.substr(at, 1), 2 };
        if (next1 == u'_')
            return barUnderscoreStep(w);
        return { w.cells(1), 1 };
    }

    // "/" starts n ("/\/") and m ("/\/\"); a slash right after a backslash belongs to the code
    // before.
    constexpr Step slashStep(const Window &w)
    {
        if (w.prev() == u'\\' || w.next(1) != u'\\')
            return { w.cells(1), 1 };
        if (w.next(2) != u'/')
            return { w.cells(2), 2 };
        if (w.next(3) != u'\\')
            return { u"n", 3 };
        // A longer chain of slashes and backslashes is no code.
        if (w.next(4) == u'/')
            return { w.cells(1), 1 };
        return { u"m", 4 };
    }

    // "\" starts v ("\/") and w ("\/\/"); a backslash right after a slash belongs to the code
    // before.
    constexpr Step backslashStep(const Window &w)
    {
        if (w.prev() == u'/' || w.next(1) != u'/')
            return { w.cells(1), 1 };
        if (w.next(2) != u'\\')
            return { u"v", 2 };
        if (w.next(3) != u'/')
            return { w.cells(3), 3 };
        if (w.next(4) == u'\\')
            return { w.cells(1), 1 };
        return { u"w", 4 };
    }

    constexpr Step decodeStep(const Window &w)
    {
        switch (w.current()) {
        // Single-character codes.
        case u'@':
            return { u"a", 1 };
        case u'3':
            return { u"e", 1 };
        case u'9':
            return { u"g", 1 };
        case u'1':
            return { u"i", 1 };
        case u'6':
            return { u"q", 1 };
        case u'$':
            return { u"s", 1 };
        case u'7':
            return { u"t", 1 };
        case u'j':
            return { u"y", 1 };
        case u'2':
            return { u"z", 1 };
        case u'_':
            return w.next(1) == u'/' ? Step { u"j", 2 } : Step { w.cells(1), 1 };
        case u'>':
            return w.next(1) == u'<' ? Step { u"x", 2 } : Step { w.cells(1), 1 };
        case u'(':
            return w.next(1) == u')' ? Step { u"o", 2 } : Step { u"c", 1 };
        case u'/':
            return slashStep(w);
        case u'\\':
            return backslashStep(w);
        case u'|':
            return barStep(w);
        case u' ':
            // Undoes the encoder's doubling of spaces.
            return { w.cells(1), w.next(1) == u' ' ? 2u : 1u };
        default:
            return { w.cells(1), 1 };
        }
    }

    // A step's decision as the tables hold it: the one character it writes, its letter or its
    // first cell unchanged, and how many cells it takes in.
    // Left uninitialized by default, as a block's worth of them is made for every text.
    struct TableStep {
        char16_t output;
        std::uint8_t taken;
    };

    // A character outside ASCII starts no code and is part of none, as DEL: it shares DEL's place
    // in the tables.
    constexpr char16_t tableIndex(char16_t c) { return c < 128 ? c : 127; }

    // The pairs of cells whose steps depend on more cells than their own: the slash codes look
    // one cell back, "|-" and "|_" further ahead. Numbered by their place here.
    constexpr std::array<std::u16string_view, 4> OpenPairs = { u"|-", u"|_", u"/\\", u"\\/" };

    constexpr std::size_t openPairNumber(char16_t current, char16_t next1)
    {
        std::size_t n = 0;
        while (n < OpenPairs.size() && !(OpenPairs[n][0] == current && OpenPairs[n][1] == next1))
            ++n;
        return n;
    }

    // The steps of all pairs of ASCII characters, worked out by the rules at compile time. An open
    // pair has taken 0 and its number as output.
    using PairTable = std::array<std::array<TableStep, 128>, 128>;
    constexpr PairTable PairSteps = [] {
        PairTable table {};
        for (char16_t current = 0; current < 128; ++current) {
            for (char16_t next1 = 0; next1 < 128; ++next1) {
                TableStep &pair = table[current][next1];
                if (const std::size_t open = openPairNumber(current, next1);
                    open < OpenPairs.size()) {
                    pair.output = char16_t(open);
                    continue;
                }
                const char16_t cells[]
                    = { current, next1, Sentinel[0], Sentinel[0], Sentinel[0], Sentinel[0] };
                const Step step = decodeStep(Window({ cells, std::size(cells) }, 1));
                if (step.output.size() != 1)
                    throw std::logic_error("a settled step writes one character");
                pair = { step.output[0], std::uint8_t(step.taken) };
            }
        }
        return table;
    }();

    // A cell the rules of the open pairs look at, by its offset from the step's first cell, and
    // the groups of characters they tell apart there: those of a group lead them the same way,
    // and all characters in no group form one more, group 0.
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
    constexpr std::array<Look, 5> OpenLooks = { {
        { -1, { u"/", u"\\" } },
        { 2, { u"|", u"/", u"\\" } },
        { 3, { u")-#<?", u">", u"3", u"_", u"/", u"\\" } },
        { 4, { u"<", u"/", u"\\" } },
        { 5, { u"\\" } },
    } };
    // A character of group 0 in every look.
    constexpr char16_t NoGroup = u'x';

    // The steps of the open pairs are kept by a key in mixed radix: the pair's number is the
    // lowest digit, and each look's group a digit above it.
    constexpr std::size_t OpenKeyCount = [] {
        std::size_t count = OpenPairs.size();
        for (const Look &look : OpenLooks)
            count *= look.groupCount();
        return count;
    }();

    // For each ASCII character and each look, what the character's group there adds to the key.
    using LookKeyTable = std::array<std::array<std::uint16_t, OpenLooks.size()>, 128>;
    constexpr LookKeyTable LookKeys = [] {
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

    // The steps of the open pairs by key, worked out by the rules at compile time on one
    // character of each group. taken is 0 for the few that write other than one character.
    using OpenTable = std::array<TableStep, OpenKeyCount>;
    constexpr OpenTable OpenSteps = [] {
        OpenTable table {};
        for (std::size_t key = 0; key < OpenKeyCount; ++key) {
            // From the cell before the step to the fifth after its first.
            char16_t cells[7] = {};
            const std::u16string_view pair = OpenPairs[key % OpenPairs.size()];
            cells[1] = pair[0];
            cells[2] = pair[1];
            std::size_t digits = key / OpenPairs.size();
            for (const Look &look : OpenLooks) {
                const std::size_t group = digits % look.groupCount();
                digits /= look.groupCount();
                cells[1 + look.offset] = group == 0 ? NoGroup : look.groups[group - 1][0];
            }
            const Step step = decodeStep(Window({ cells, std::size(cells) }, 2));
            if (step.output.size() == 1)
                table[key] = { step.output[0], std::uint8_t(step.taken) };
        }
        return table;
    }();

    // The key of the open step at w, whose first two cells are the open pair of this number.
    template <std::size_t... L>
    std::size_t openKey(std::size_t pairNumber, const Window &w, std::index_sequence<L...>)
    {
        const auto cell = [&](int offset) { return offset < 0 ? w.prev() : w.next(offset); };
        return pairNumber + (LookKeys[tableIndex(cell(OpenLooks[L].offset))][L] + ...);
    }

    // Positions whose steps are worked out together.
    constexpr std::size_t BlockSize = 4096;

    // The steps that would start at each position of a block of the text, worked out for every
    // position, whether a step starts there or not. Each position's step depends on the text
    // alone, so these look-ups do not wait on each other, as they would if only the positions
    // where steps start were looked up, one after the other.
    class BlockSteps {
    public:
        // The steps at positions first .. first + count - 1.
        void workOut(std::u16string_view text, std::size_t first, std::size_t count)
        {
            first_ = first;
            // Pairs first; the positions of open pairs are listed, without a branch, as whether a
            // pair is open changes from letter to letter, too often to be predicted.
            std::size_t openCount = 0;
            // Each character is a step's first cell and the one before's second: its place in
            // the pair table is worked out once, for both.
            std::size_t row = tableIndex(text[first - 1]);
            for (std::size_t at = first; at < first + count; ++at) {
                const std::size_t column = tableIndex(text[at]);
                const TableStep pair = PairSteps[row][column];
                steps_[at - first] = pair;
                openPositions_[openCount] = std::uint16_t(at - first);
                openCount += pair.taken == 0;
                row = column;
            }
            for (std::size_t n = 0; n < openCount; ++n) {
                TableStep &step = steps_[openPositions_[n]];
                const Window w(text, first + openPositions_[n]);
                step = OpenSteps[openKey(
                    step.output, w, std::make_index_sequence<OpenLooks.size()>())];
            }
        }

        // The step at position at, in the block; taken is 0 for a step the rules must work out.
        TableStep at(std::size_t at) const { return steps_[at - first_]; }

    private:
        std::size_t first_ = 0;
        std::array<TableStep, BlockSize> steps_;
        std::array<std::uint16_t, BlockSize> openPositions_;
    };

    // Sets the five cells after the text to the sentinel and returns the cells up to the last of
    // them as one text, whose k-th character is cell k.
    std::u16string_view withSentinels(TextSlots &cells, std::size_t len)
    {
        for (std::size_t k = len + 1; k <= len + SentinelCount; ++k)
            cells.set(k, Sentinel);
        return cells.characters(len + SentinelCount);
    }

}

void TranslateToNormal(TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    const std::u16string_view text = withSentinels(cells, len);
    // Most codes give one letter for two or three cells.
    pieces.reserve(len, len);
    // Nearly every step writes one character and takes in one to four cells: a run of pieces,
    // the character and an empty one for each follower, written straight in. A step that writes
    // more is left to the rules, between runs.
    BlockSteps steps;
    std::size_t blockEnd = 1;
    for (std::size_t i = 1; i <= len;) {
        if (i >= blockEnd) {
            blockEnd = std::min(len + 1, i + BlockSize);
            steps.workOut(text, i, blockEnd - i);
        }
        // The last step of a block may take in up to three cells after it, but none past the
        // text: no code holds the sentinel.
        const std::size_t maxSlots = std::min(blockEnd + TextSlots::MaxShortEmpty - 1, len + 1) - i;
        pieces.setShort(i, maxSlots, maxSlots, [&](auto &add) {
            for (TableStep step; i < blockEnd && (step = steps.at(i)).taken != 0; i += step.taken) {
                // A character outside ASCII, read as DEL in the tables, passes unchanged.
                const char16_t current = text[i - 1];
                add(current < 128 ? step.output : current, step.taken - 1u);
            }
        });
        if (i < blockEnd) {
            const Step step = decodeStep(Window(text, i));
            pieces.set(i, step.output, step.taken - 1);
            i += step.taken;
        }
    }
}

void TranslateToNormalByRules(TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    const std::u16string_view text = withSentinels(cells, len);
    for (std::size_t i = 1; i <= len;) {
        const Step step = decodeStep(Window(text, i));
        pieces.set(i, step.output, step.taken - 1);
        i += step.taken;
    }
}

}
