#include "decoder.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>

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

    // A step's decision when its first two cells settle it, whatever lies around them: the one
    // character it writes, its letter or its first cell unchanged, and how many cells it takes in.
    struct PairStep {
        char16_t output = 0;
        std::uint8_t taken = 0;
    };

    // Whether a step that starts with these two cells is the same whatever cells come before and
    // after them.
    constexpr bool settledByPair(char16_t current, char16_t next1)
    {
        // The slash codes look one cell back, "|-" and "|_" further ahead.
        return !((current == u'/' && next1 == u'\\') || (current == u'\\' && next1 == u'/')
            || (current == u'|' && (next1 == u'-' || next1 == u'_')));
    }

    // The decisions of all pairs of ASCII characters, worked out by the rules at compile time, so
    // that most steps are one look-up rather than a chain of tests. taken is 0 where the pair does
    // not settle the step.
    using PairTable = std::array<std::array<PairStep, 128>, 128>;
    constexpr PairTable PairSteps = [] {
        PairTable table {};
        for (char16_t current = 0; current < 128; ++current) {
            for (char16_t next1 = 0; next1 < 128; ++next1) {
                if (!settledByPair(current, next1))
                    continue;
                const char16_t cells[]
                    = { current, next1, Sentinel[0], Sentinel[0], Sentinel[0], Sentinel[0] };
                const Window w({ cells, std::size(cells) }, 1);
                const Step step = decodeStep(w);
                PairStep &pair = table[current][next1];
                pair.taken = std::uint8_t(step.taken);
                if (step.output.size() != 1)
                    throw std::logic_error("a settled step writes one character");
                pair.output = step.output[0];
            }
        }
        return table;
    }();

    // A character outside ASCII starts no code and is part of none, as NUL: it shares NUL's row
    // and column.
    constexpr char16_t pairIndex(char16_t c) { return c < 128 ? c : 0; }

    // The steps of the pairs the table leaves open, "|-", "|_", "/\" and "\/": picked by tests
    // rather than by the switch on every character, whose jump is mispredicted most of the time.
    constexpr Step openStep(const Window &w)
    {
        if (w.current() == u'|')
            return w.next(1) == u'_' ? barUnderscoreStep(w) : barStep(w);
        return w.current() == u'/' ? slashStep(w) : backslashStep(w);
    }

    // The step at w: looked up when its first two cells settle it, else worked out by the rules.
    constexpr Step nextStep(const Window &w)
    {
        const PairStep &pair = PairSteps[pairIndex(w.current())][pairIndex(w.next(1))];
        if (pair.taken == 0)
            return openStep(w);
        // The table holds what an ASCII character writes, letter or not: a test between the two
        // would fail to be predicted often. One outside ASCII shares NUL's row and passes
        // unchanged; in most texts that test goes the same way every time.
        return { { w.current() < 128 ? &pair.output : w.cells(1).data(), 1 }, pair.taken };
    }

}

void TranslateToNormal(TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    for (std::size_t k = len + 1; k <= len + SentinelCount; ++k)
        cells.set(k, Sentinel);
    // The k-th character is cell k, up to the last sentinel.
    const std::u16string_view text = cells.characters(len + SentinelCount);
    // Most codes give one letter for two or three cells.
    pieces.reserve(len, len);
    for (std::size_t i = 1; i <= len;) {
        const Step step = nextStep(Window(text, i));
        // The step's output, and an empty piece for each follower it took in.
        pieces.set(i, step.output, step.taken - 1);
        i += step.taken;
    }
}

}
