#include "decoder.h"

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

    // Single-character codes and their letters.
    constexpr std::u16string_view SingleCodes = u"@3916$7j2";
    constexpr std::u16string_view SingleLetters = u"aegiqstyz";

    // After "|", the second character of the two-character bar codes and their letters; "-" (h)
    // and "_" (l, u) need more look-ahead and are decided in barStep.
    constexpr std::u16string_view BarSeconds = u"3)#<>?";
    constexpr std::u16string_view BarLetters = u"bdfkpr";

    // The cells around position i, read as needed.
    class Window {
    public:
        Window(const TextSlots &cells, std::size_t i)
            : cells_(cells)
            , i_(i)
        {
        }
        std::u16string_view prev() const { return cells_[i_ - 1]; }
        std::u16string_view next(std::size_t n) const { return cells_[i_ + n]; }
        // The m cells starting at i as one text, for output that passes unchanged. Cells are single
        // characters kept end to end, so they form one run.
        std::u16string_view text(std::size_t m) const { return { cells_[i_].data(), m }; }

    private:
        const TextSlots &cells_;
        std::size_t i_;
    };

    // "|_" followed by something: u, l, or the ambiguous "|_|3".
    Step barUnderscoreStep(const Window &w)
    {
        if (w.next(2) != u"|")
            return { u"l", 2 };
        const auto next3 = w.next(3);
        // The second bar starts the next letter: d, h, f, k or r.
        if (next3 == u")" || next3 == u"-" || next3 == u"#" || next3 == u"<" || next3 == u"?")
            return { u"l", 2 };
        if (next3 == u">")
            return w.next(4) == u"<" ? Step { u"u", 3 } : Step { u"l", 2 };
        if (next3 == u"3")
            return { u" LB*or*UE ", 4 };
        if (next3 == u"_")
            return w.next(4) == u"/" && w.next(5) != u"\\" ? Step { u"u", 3 } : Step { u"l", 2 };
        return { u"u", 3 };
    }

    Step barStep(const Window &w, std::u16string_view bar)
    {
        const auto next1 = w.next(1);
        if (next1 == u"-")
            return w.next(2) == u"|" ? Step { u"h", 3 } : Step { u"|-", 2 };
        if (next1.size() == 1) {
            if (const auto at = BarSeconds.find(next1[0]); at != std::u16string_view::npos)
                return { BarLetters.substr(at, 1), 2 };
        }
        if (next1 == u"_")
            return barUnderscoreStep(w);
        return { bar, 1 };
    }

    // "/" starts n ("/\/") and m ("/\/\"); a slash right after a backslash belongs to the code
    // before.
    Step slashStep(const Window &w)
    {
        if (w.prev() == u"\\" || w.next(1) != u"\\")
            return { u"/", 1 };
        if (w.next(2) != u"/")
            return { w.text(2), 2 };
        if (w.next(3) != u"\\")
            return { u"n", 3 };
        // A longer chain of slashes and backslashes is no code.
        if (w.next(4) == u"/")
            return { u"/", 1 };
        return { u"m", 4 };
    }

    // "\" starts v ("\/") and w ("\/\/"); a backslash right after a slash belongs to the code
    // before.
    Step backslashStep(const Window &w)
    {
        if (w.prev() == u"/" || w.next(1) != u"/")
            return { u"\\", 1 };
        if (w.next(2) != u"\\")
            return { u"v", 2 };
        if (w.next(3) != u"/")
            return { w.text(3), 3 };
        if (w.next(4) == u"\\")
            return { u"\\", 1 };
        return { u"w", 4 };
    }

    Step decodeStep(const Window &w, std::u16string_view c)
    {
        if (const auto at = SingleCodes.find(c[0]); at != std::u16string_view::npos)
            return { SingleLetters.substr(at, 1), 1 };
        switch (c[0]) {
        case u'_':
            return w.next(1) == u"/" ? Step { u"j", 2 } : Step { c, 1 };
        case u'>':
            return w.next(1) == u"<" ? Step { u"x", 2 } : Step { c, 1 };
        case u'(':
            return w.next(1) == u")" ? Step { u"o", 2 } : Step { u"c", 1 };
        case u'/':
            return slashStep(w);
        case u'\\':
            return backslashStep(w);
        case u'|':
            return barStep(w, c);
        case u' ':
            // Undoes the encoder's doubling of spaces.
            return { c, w.next(1) == u" " ? 2u : 1u };
        default:
            return { c, 1 };
        }
    }

}

void TranslateToNormal(TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    for (std::size_t k = len + 1; k <= len + SentinelCount; ++k)
        cells.set(k, Sentinel);
    pieces.reserve(len, len);
    for (std::size_t i = 1; i <= len;) {
        const Step step = decodeStep(Window(cells, i), cells[i]);
        pieces.set(i, step.output);
        for (std::size_t follower = i + 1; follower < i + step.taken; ++follower)
            pieces.set(follower, u"");
        i += step.taken;
    }
}

}
