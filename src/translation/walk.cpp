#include "walk.h"

#include "decoder_steps.h"
#include "encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace quorvex {

using decoding::ClassCount;
using decoding::ClassOfCharacter;
using decoding::StepTables;

namespace {

    // The encoder's piece of an ASCII character: a letter's code, two spaces for a space, or the
    // character between two spaces; four characters at most, copied whole with no branch on size.
    template <class Char> struct AsciiPiece {
        std::array<Char, 4> chars {};
        std::uint32_t size = 0;
    };
    template <class Char>
    constexpr std::array<AsciiPiece<Char>, 128> AsciiPieces = [] {
        std::array<AsciiPiece<Char>, 128> pieces;
        for (std::size_t c = 0; c < pieces.size(); ++c) {
            std::u16string_view code;
            if (c >= 'a' && c <= 'z')
                code = HackerAlphabet[c - 'a'];
            else if (c >= 'A' && c <= 'Z')
                code = HackerAlphabet[c - 'A'];
            AsciiPiece<Char> &piece = pieces[c];
            if (!code.empty()) {
                for (const char16_t k : code)
                    piece.chars[piece.size++] = Char(k);
            } else if (c == ' ') {
                piece = { { ' ', ' ' }, 2 };
            } else {
                piece = { { ' ', Char(c), ' ' }, 3 };
            }
        }
        return pieces;
    }();

    template <class Char> Char *PutPiece(const AsciiPiece<Char> &piece, Char *out)
    {
        std::memcpy(out, piece.chars.data(), sizeof piece.chars);
        if constexpr (sizeof(Char) == 1) {
            // The piece and its size with one load of their eight bytes: 10% faster on 8 MiB of
            // mixed text than with two.
            const auto word = std::bit_cast<std::uint64_t>(piece);
            return out
                + (std::endian::native == std::endian::little ? word >> 32 : word & 0xFFFFFFFF);
        }
        return out + piece.size;
    }

    // How many units the encoder takes as one character when it starts with c, and whether c may
    // continue one: a surrogate pair in UTF-16, the bytes of a character in UTF-8 (whose first
    // byte says how many).
    std::size_t UnitsOf(char16_t c) { return IsHighSurrogate(c) ? 2 : 1; }
    bool Continues(char16_t c) { return IsLowSurrogate(c); }
    std::size_t UnitsOf(char c)
    {
        const auto byte = std::uint8_t(c);
        return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    }
    bool Continues(char c) { return (std::uint8_t(c) & 0xC0) == 0x80; }

    // A decoder's transition: its text, then the character taken in if it passes unchanged. The
    // transition is copied whole, all sixteen bytes of it: what lies beyond its text is written
    // over next.
    template <class Char> Char *PutTransition(const StepTables::Transition &t, Char c, Char *out)
    {
        if constexpr (sizeof(Char) == 1) {
            std::memcpy(out, &t, sizeof t);
        } else {
            // All sixteen bytes widened, which compilers do in two vector stores.
            std::uint8_t bytes[sizeof t];
            std::memcpy(bytes, &t, sizeof t);
            for (std::size_t k = 0; k < sizeof t; ++k)
                out[k] = Char(bytes[k]);
        }
        out[t.size] = c;
        return out + t.advance;
    }

}

template <class Char> std::size_t Walk<Char>::mostWritten(Direction direction, std::size_t count)
{
    // What the characters held and taken in write, and room for a whole transition copied at the
    // end.
    const std::size_t perCharacter = direction == Direction::ToNormal
        ? StepTables::get().mostPerCell()
        : AsciiPieces<Char>[0].chars.size();
    return (count + MostHeld) * perCharacter + sizeof(StepTables::Transition);
}

template <class Char> Char *Walk<Char>::feed(View more, Char *out)
{
    taken_ += more.size();
    return direction_ == Direction::ToNormal ? decode(more, out) : encode(more, out);
}

template <class Char> Char *Walk<Char>::decode(View more, Char *out)
{
    // The state is looked up once per two characters, in the table of pairs, not once per
    // character: each round of the walk waits for the look-up before, so that is what bounds its
    // speed. What the characters write is looked up beside it. Measured on 32 MiB of "/\" and on
    // the 16.5 MB of codes of 8 MiB of mixed text: 4.5 to 5 times as fast as the walk one
    // character at a time below (about 750 against 160 MB/s); four characters per round, two
    // pairs, 8% faster than one pair.
    constexpr std::size_t PairRow = ClassCount * ClassCount;
    const StepTables &tables = StepTables::get();
    const StepTables::Transition *const transitions = tables.transitions();
    const std::uint16_t *const pairs = tables.pairs();
    std::size_t pairBase = state_.decoder * PairRow;
    const Char *at = more.data();
    const Char *const end = at + more.size();
    // The text goes in blocks. A block the same as the one before, taken in from the same state,
    // writes the same and ends in the same state: a run of one code (or of spaces, or of any
    // pattern whose length divides the block's) is copied a block at a time, not walked. The
    // blocks' first characters are compared first, which tells most blocks apart.
    constexpr std::size_t Block = 48;
    const Char *lastBlock = nullptr;
    std::size_t lastBlockState = 0;
    Char *lastWritten = out;
    while (end - at >= 4) {
        const Char *stop = at + (end - at) / 4 * 4;
        if (std::size_t(end - at) >= Block) {
            if (lastBlock && pairBase == lastBlockState && at[0] == lastBlock[0]
                && std::memcmp(at, lastBlock, Block * sizeof(Char)) == 0) {
                const std::size_t size = std::size_t(out - lastWritten);
                std::memcpy(out, lastWritten, size * sizeof(Char));
                lastWritten = out;
                out += size;
                lastBlock = at;
                at += Block;
                continue;
            }
            lastBlock = at;
            lastBlockState = pairBase;
            lastWritten = out;
            stop = at + Block;
        }
        for (; at < stop; at += 4) {
            // Everything read before anything is written: what is written could be anything read.
            const Char b0 = at[0], b1 = at[1], b2 = at[2], b3 = at[3];
            const std::size_t c0 = ClassOfCharacter(b0), c1 = ClassOfCharacter(b1);
            const std::size_t c2 = ClassOfCharacter(b2), c3 = ClassOfCharacter(b3);
            const std::size_t middle = pairs[pairBase + c0 * ClassCount + c1];
            const StepTables::Transition t0 = transitions[pairBase / ClassCount + c0];
            const StepTables::Transition t1 = transitions[t0.next + c1];
            const StepTables::Transition t2 = transitions[middle / ClassCount + c2];
            const StepTables::Transition t3 = transitions[t2.next + c3];
            pairBase = pairs[middle + c2 * ClassCount + c3];
            out = PutTransition(t0, b0, out);
            out = PutTransition(t1, b1, out);
            out = PutTransition(t2, b2, out);
            out = PutTransition(t3, b3, out);
        }
    }
    std::size_t state = pairBase / PairRow;
    for (; at < end; ++at) {
        const StepTables::Transition t = transitions[state * ClassCount + ClassOfCharacter(*at)];
        out = PutTransition(t, *at, out);
        state = t.next / ClassCount;
    }
    state_.decoder = std::uint16_t(state);
    return out;
}

template <class Char> Char *Walk<Char>::encode(View more, Char *out)
{
    const auto wrap = [&](View first, View rest) {
        *out++ = Char(' ');
        out = std::copy(first.begin(), first.end(), out);
        out = std::copy(rest.begin(), rest.end(), out);
        *out++ = Char(' ');
    };
    std::size_t i = 0;
    if (state_.heldCount > 0) {
        // The rest of a character cut at the end of the last piece.
        const View held(state_.held.data(), state_.heldCount);
        std::size_t units = held.size();
        while (units < UnitsOf(held[0]) && i < more.size() && Continues(more[i])) {
            ++units;
            ++i;
        }
        if (units < UnitsOf(held[0]) && i == more.size()) {
            std::copy(more.begin(), more.end(), state_.held.begin() + state_.heldCount);
            state_.heldCount = std::uint8_t(units);
            return out;
        }
        wrap(held, more.substr(0, i));
        state_.heldCount = 0;
    }
    while (i < more.size()) {
        const Char c = more[i];
        if (std::make_unsigned_t<Char>(c) < AsciiPieces<Char>.size()) {
            out = PutPiece(AsciiPieces<Char>[std::size_t(c)], out);
            ++i;
            continue;
        }
        std::size_t units = 1;
        while (units < UnitsOf(c) && i + units < more.size() && Continues(more[i + units]))
            ++units;
        if (units < UnitsOf(c) && i + units == more.size()) {
            std::copy(more.begin() + std::ptrdiff_t(i), more.end(), state_.held.begin());
            state_.heldCount = std::uint8_t(units);
            return out;
        }
        wrap(more.substr(i, units), {});
        i += units;
    }
    return out;
}

template <class Char> Char *Walk<Char>::finish(Char *out)
{
    if (direction_ == Direction::ToNormal) {
        const std::string_view atEnd = StepTables::get().atEnd(state_.decoder);
        out = std::copy(atEnd.begin(), atEnd.end(), out);
    } else if (state_.heldCount > 0) {
        *out++ = Char(' ');
        out = std::copy_n(state_.held.begin(), state_.heldCount, out);
        *out++ = Char(' ');
    }
    state_ = {};
    return out;
}

template <class Char>
Char *Walk<Char>::walkTo(View text, std::size_t stop, bool textEnds, Char *out)
{
    if (taken_ < stop)
        out = feed(text.substr(taken_, stop - taken_), out);
    // The steps held that start before stop are decided by the few characters after them.
    while (stepStart() < stop && taken_ < text.size())
        out = feed(text.substr(taken_, 1), out);
    if (stepStart() < stop && textEnds)
        out = finish(out);
    return out;
}

template <class Char> std::size_t Walk<Char>::held() const
{
    return direction_ == Direction::ToNormal ? StepTables::get().held(state_.decoder)
                                             : state_.heldCount;
}

template <class Char> typename Walk<Char>::State Walk<Char>::resumeState() const
{
    State resumed;
    if (direction_ == Direction::ToNormal)
        resumed.decoder = StepTables::get().resumed(state_.decoder);
    return resumed;
}

template class Walk<char>;
template class Walk<char16_t>;

}
