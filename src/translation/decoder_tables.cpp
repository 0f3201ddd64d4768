#include "decoder_tables.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

namespace quorvex::decoding {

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

WorkedOutTables WorkOutTables()
{
    WorkedOutTables tables;
    const Machine m;
    std::size_t count = 0;
    const std::vector<std::size_t> group = Merged(m, count);
    if (count * ClassCount * ClassCount > 0xFFFF)
        Unfit("too many states for 16-bit indices");
    tables.transitions.resize(count * ClassCount);
    tables.pairs.resize(count * ClassCount * ClassCount);
    tables.held.resize(count);
    tables.resumed.resize(count);
    tables.atEnd.resize(count);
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
        tables.held[g] = std::uint8_t(m.states[s].size() - 1);
        tables.resumed[g] = std::uint16_t(group[m.resumed[s]]);
        tables.atEnd[g] = narrow(SettleSteps(m.states[s], true).output);
        // The room a walk needs: what is written, per cell of the steps settled.
        const auto perCell = [&](std::size_t written, std::size_t cells) {
            if (written == 0)
                return;
            if (cells == 0)
                Unfit("a character writes for no step settled");
            tables.mostPerCell = std::max(tables.mostPerCell, (written + cells - 1) / cells);
        };
        perCell(tables.atEnd[g].size(), m.states[s].size() - 1);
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
            if (written.size() > StepTables::Transition::MostText)
                Unfit("a character writes more than a transition holds");
            StepTables::Transition &t = tables.transitions[g * ClassCount + c];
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
            const std::size_t middle = tables.transitions[g * ClassCount + c0].next;
            for (std::size_t c1 = 0; c1 < ClassCount; ++c1) {
                const std::size_t after = tables.transitions[middle + c1].next / ClassCount;
                tables.pairs[(g * ClassCount + c0) * ClassCount + c1]
                    = std::uint16_t(after * ClassCount * ClassCount);
            }
        }
    }
    return tables;
}

namespace {

    // The numbers of an array, a few dozen to a line.
    template <class Number> void WriteNumbers(const std::vector<Number> &numbers, std::ostream &out)
    {
        for (std::size_t n = 0; n < numbers.size(); ++n)
            out << (n % 24 == 0 ? "\n    " : " ") << unsigned(numbers[n]) << ',';
        out << '\n';
    }

    // Every character as its number: the texts hold backslashes, quotes and question marks.
    void WriteCharacters(std::string_view text, std::ostream &out)
    {
        out << '{';
        for (const char c : text)
            out << ' ' << int(c) << ',';
        out << " }";
    }

}

void WriteTablesSource(const WorkedOutTables &tables, std::ostream &out)
{
    out << "// Written by generate_decoder_tables from the decoder's rules, when the program is\n"
           "// built.\n\n"
           "#include <translation/decoder_steps.h>\n\n"
           "namespace quorvex::decoding {\n\n"
           "namespace {\n\n"
           "constexpr StepTables::Transition Transitions[] = {\n";
    for (const StepTables::Transition &t : tables.transitions) {
        out << "    { ";
        WriteCharacters(std::string_view(t.text, t.size), out);
        out << ", " << unsigned(t.size) << ", " << unsigned(t.advance) << ", " << t.next << " },\n";
    }
    out << "};\n\nconstexpr std::uint16_t Pairs[] = {";
    WriteNumbers(tables.pairs, out);
    out << "};\n\nconstexpr std::uint8_t Held[] = {";
    WriteNumbers(tables.held, out);
    out << "};\n\nconstexpr std::uint16_t Resumed[] = {";
    WriteNumbers(tables.resumed, out);
    // The texts at the end one after another, with a last 0 should they all be empty.
    std::string atEndCharacters;
    for (const std::string &text : tables.atEnd)
        atEndCharacters += text;
    out << "};\n\nconstexpr char AtEndCharacters[] = ";
    WriteCharacters(atEndCharacters + '\0', out);
    out << ";\n\nconstexpr std::string_view AtEnd[] = {\n";
    std::size_t offset = 0;
    for (const std::string &text : tables.atEnd) {
        out << "    { AtEndCharacters + " << offset << ", " << text.size() << " },\n";
        offset += text.size();
    }
    out << "};\n\n"
           "}\n\n"
           "const StepTables &StepTables::get()\n"
           "{\n"
           "    static constexpr StepTables tables(Transitions, Pairs, Held, Resumed, AtEnd, "
        << tables.mostPerCell
        << ");\n"
           "    return tables;\n"
           "}\n\n"
           "}\n";
}

}
