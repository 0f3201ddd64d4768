#include "encoder.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace quorvex {

namespace {

    // A piece of the encoder, four characters at most: a letter's code, or a character between
    // two spaces, that character a surrogate pair at most.
    struct Piece {
        static constexpr std::size_t MaxSize = 4;

        std::array<char16_t, MaxSize> chars {};
        std::size_t size = 0;

        constexpr Piece(std::u16string_view text)
            : size(text.size())
        {
            std::copy(text.begin(), text.end(), chars.begin());
        }
        constexpr Piece(std::initializer_list<char16_t> text)
            : Piece(std::u16string_view(text.begin(), text.size()))
        {
        }
        constexpr Piece() = default;
    };

    constexpr Piece PieceOf(char16_t c)
    {
        if (c >= u'a' && c <= u'z')
            return HackerAlphabet[c - u'a'];
        if (c >= u'A' && c <= u'Z')
            return HackerAlphabet[c - u'A'];
        if (c == u' ')
            return { u' ', u' ' };
        return { u' ', c, u' ' };
    }

    // The pieces of the ASCII characters, which make up most texts, worked out once.
    constexpr std::array<Piece, 128> AsciiPieces = [] {
        std::array<Piece, 128> pieces;
        for (char16_t c = 0; c < pieces.size(); ++c)
            pieces[c] = PieceOf(c);
        return pieces;
    }();

}

void TranslateToHacker(const Cells &cells, Pieces &pieces)
{
    TranslateToHackerSteps(cells, 1, cells.len() + 1, pieces);
}

std::size_t TranslateToHackerSteps(
    const Cells &cells, std::size_t from, std::size_t stop, Pieces &pieces)
{
    const std::u16string_view all = cells.all();
    const std::size_t len = cells.len();
    // A block of cells at a time, each piece written straight into room for the longest
    // pieces, and copied whole, all four characters of it, with no branch on its size.
    constexpr std::size_t BlockSize = 4096;
    std::size_t k = from;
    while (k < stop) {
        const std::size_t blockEnd = std::min(stop, k + BlockSize);
        char16_t *out = pieces.room((blockEnd - k) * Piece::MaxSize);
        const auto write = [&](const Piece &piece) {
            std::copy(piece.chars.begin(), piece.chars.end(), out);
            out += piece.size;
        };
        for (; k < blockEnd; ++k) {
            const char16_t c = all[k];
            if (c < AsciiPieces.size()) {
                write(AsciiPieces[c]);
            } else if (IsHighSurrogate(c) && k < len && IsLowSurrogate(all[k + 1])) {
                // The pair is wrapped whole; its low half is a follower and writes nothing.
                write({ u' ', c, all[k + 1], u' ' });
                ++k;
            } else {
                write(PieceOf(c));
            }
        }
        pieces.keep(out);
    }
    return k;
}

}
