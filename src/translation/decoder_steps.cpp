#include "decoder_steps.h"

#include <algorithm>
#include <map>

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

namespace {

    // A state while the tables are worked out: the cell before the undecided ones, then those,
    // each character standing for its class.
    using Seen = std::u16string;

    char16_t Representative(std::size_t c)
    {
        return c < Significant.size() ? Significant[c] : u'x';
    }

    Seen Canonical(std::u16string_view seen)
    {
        Seen canonical(seen);
        for (char16_t &c : canonical)
            c = Representative(ClassOfCharacter(c));
        return canonical;
    }

    // Every state that a text can bring the walk to, and what each class of character does in
    // each. The state after a character: the cell before the steps still undecided, and those.
    struct Machine {
        std::vector<Seen> states;
        std::map<Seen, std::size_t> numbers;
        std::vector<std::u16string> written; // by state and class
        std::vector<std::size_t> next; // by state and class
        std::vector<std::size_t> settledCells; // the cells whose steps each settles
        std::vector<std::size_t> resumed;

        std::size_t find(const Seen &seen)
        {
            const auto [at, added] = numbers.emplace(seen, states.size());
            if (added)
                states.push_back(seen);
            return at->second;
        }

        Machine()
        {
            // The start: cell 0, which matches nothing, as a character of no code would.
            find(Canonical(std::u16string(1, Cells::NoCell)));
            for (std::size_t s = 0; s < states.size(); ++s) {
                for (std::size_t c = 0; c < ClassCount; ++c) {
                    const Seen seen = states[s] + Representative(c);
                    const Settled settled = SettleSteps(seen, false);
                    written.push_back(settled.output);
                    settledCells.push_back(settled.taken);
                    const std::size_t n = find(seen.substr(settled.taken));
                    next.push_back(n);
                }
                resumed.push_back(find(states[s].substr(0, 1)));
            }
        }
    };

    // The states of the machine merged where they act alike: the same characters held, the same
    // output for every class and at the end, and the same next states once merged (Moore's
    // refinement). Gives each state its group; the start's group is 0.
    std::vector<std::size_t> Merged(const Machine &m, std::size_t &groupCount)
    {
        const std::size_t count = m.states.size();
        std::vector<std::size_t> group(count, 0);
        const auto regroup = [&](auto signature) {
            using Signature = decltype(signature(0));
            std::map<Signature, std::size_t> groups;
            // Numbered in the order of their first state: the start's group is 0.
            for (std::size_t s = 0; s < count; ++s)
                group[s] = groups.emplace(signature(s), groups.size()).first->second;
            return groups.size();
        };
        groupCount = regroup([&](std::size_t s) {
            std::vector<std::u16string> sig { std::u16string(1, char16_t(m.states[s].size())),
                SettleSteps(m.states[s], true).output };
            sig.insert(sig.end(), m.written.begin() + std::ptrdiff_t(s * ClassCount),
                m.written.begin() + std::ptrdiff_t((s + 1) * ClassCount));
            return sig;
        });
        for (;;) {
            const std::size_t before = groupCount;
            groupCount = regroup([&, old = group](std::size_t s) {
                std::vector<std::size_t> sig { old[s], old[m.resumed[s]] };
                for (std::size_t c = 0; c < ClassCount; ++c)
                    sig.push_back(old[m.next[s * ClassCount + c]]);
                return sig;
            });
            if (groupCount == before)
                return group;
        }
    }

    [[noreturn]] void Unfit(const char *what)
    {
        throw std::logic_error(std::string("decoder tables: ") + what);
    }

}

StepTables::StepTables()
{
    const Machine m;
    std::size_t count = 0;
    const std::vector<std::size_t> group = Merged(m, count);
    if (count * ClassCount * ClassCount > 0xFFFF)
        Unfit("too many states for 16-bit indices");
    transitions_.resize(count * ClassCount);
    pairs_.resize(count * ClassCount * ClassCount);
    held_.resize(count);
    resumed_.resize(count);
    atEnd_.resize(count);
    const auto narrow = [&](std::u16string_view text) {
        std::string bytes;
        for (const char16_t c : text) {
            if (c >= 128)
                Unfit("a step writes a character outside ASCII");
            bytes += char(c);
        }
        return bytes;
    };
    for (std::size_t s = 0; s < m.states.size(); ++s) {
        const std::size_t g = group[s];
        held_[g] = std::uint8_t(m.states[s].size() - 1);
        resumed_[g] = std::uint16_t(group[m.resumed[s]]);
        atEnd_[g] = narrow(SettleSteps(m.states[s], true).output);
        // The room a walk needs: what is written, per cell of the steps settled.
        const auto perCell = [&](std::size_t written, std::size_t cells) {
            if (written == 0)
                return;
            if (cells == 0)
                Unfit("a character writes for no step settled");
            mostPerCell_ = std::max(mostPerCell_, (written + cells - 1) / cells);
        };
        perCell(atEnd_[g].size(), m.states[s].size() - 1);
        for (std::size_t c = 0; c < ClassCount; ++c) {
            std::u16string written = m.written[s * ClassCount + c];
            // A character that passes unchanged is written after the text, as itself: one
            // transition serves every character of its class.
            const char16_t representative = Representative(c);
            const bool echo = !written.empty() && written.back() == representative;
            if (echo)
                written.pop_back();
            if (c == OtherClass && (!echo || written.find(representative) != written.npos))
                Unfit("a character of no code does not pass unchanged");
            if (written.size() > Transition::MostText)
                Unfit("a character writes more than a transition holds");
            Transition &t = transitions_[g * ClassCount + c];
            t = {};
            const std::string text = narrow(written);
            std::copy(text.begin(), text.end(), t.text);
            t.size = std::uint8_t(text.size());
            t.advance = std::uint8_t(text.size() + echo);
            t.next = std::uint16_t(group[m.next[s * ClassCount + c]] * ClassCount);
            perCell(text.size() + echo, m.settledCells[s * ClassCount + c]);
        }
    }
    for (std::size_t g = 0; g < count; ++g) {
        for (std::size_t c0 = 0; c0 < ClassCount; ++c0) {
            const std::size_t middle = transitions_[g * ClassCount + c0].next;
            for (std::size_t c1 = 0; c1 < ClassCount; ++c1) {
                const std::size_t after = transitions_[middle + c1].next / ClassCount;
                pairs_[(g * ClassCount + c0) * ClassCount + c1]
                    = std::uint16_t(after * ClassCount * ClassCount);
            }
        }
    }
}

const StepTables &StepTables::get()
{
    static const StepTables tables;
    return tables;
}

}
