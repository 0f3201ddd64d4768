#include "decoder_steps.h"

#include <algorithm>

namespace quorvex::decoding {

namespace {

    // "|_" followed by something: u, l, or the ambiguous "|_|3".
    Step barUnderscoreStep(const Window &w)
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

    // After "|", the second character of the two-character bar codes and their letters; "-" (h)
    // and "_" (l, u) need more look-ahead.
    constexpr std::u16string_view BarSeconds = u"3)#<>?";
    constexpr std::u16string_view BarLetters = u"bdfkpr";

    Step barStep(const Window &w)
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
    Step slashStep(const Window &w)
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
    Step backslashStep(const Window &w)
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

}

Step DecodeStep(const Window &w)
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

Settled SettleSteps(std::u16string_view seen, bool textEnds)
{
    // The five cells after those seen: the sentinels where the text ends, otherwise cells not yet
    // seen, which a step that reads them must wait for.
    std::array<char16_t, 1 + Window::Reach + 1 + Window::Reach> cells;
    if (seen.size() > cells.size() - Window::Reach)
        throw std::out_of_range("decoder: more cells held than a step reads");
    cells.fill(Cells::Sentinel);
    std::copy(seen.begin(), seen.end(), cells.begin());
    const std::u16string_view all(cells.data(), seen.size() + Window::Reach);
    const std::size_t last = seen.size() - 1;
    Settled settled;
    std::size_t i = 1;
    while (i <= last) {
        const Window w(all, i);
        const Step step = DecodeStep(w);
        if (!textEnds && i + w.reach() > last)
            break;
        settled.output += step.output;
        i += step.taken;
    }
    settled.taken = i - 1;
    return settled;
}

}
