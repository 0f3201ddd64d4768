#include "encoder.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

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

    // Encodes as TranslateToHacker does, telling onPiece(first, taken, end) of each piece: its
    // first cell, the cells it takes in and where it ends in the pieces.
    template <typename OnPiece> void Encode(const Cells &cells, Pieces &pieces, OnPiece onPiece)
    {
        const std::u16string_view all = cells.all();
        const std::size_t len = cells.len();
        // A block of cells at a time, each piece written straight into room for the longest
        // pieces, and copied whole, all four characters of it, with no branch on its size.
        constexpr std::size_t BlockSize = 4096;
        for (std::size_t k = 1; k <= len;) {
            const std::size_t blockEnd = std::min(len + 1, k + BlockSize);
            char16_t *const room = pieces.room((blockEnd - k) * Piece::MaxSize);
            const std::size_t roomStart = pieces.length();
            char16_t *out = room;
            const auto write = [&](const Piece &piece, std::size_t taken) {
                std::copy(piece.chars.begin(), piece.chars.end(), out);
                out += piece.size;
                onPiece(k, taken, roomStart + std::size_t(out - room));
            };
            for (; k < blockEnd; ++k) {
                const char16_t c = all[k];
                if (c < AsciiPieces.size()) {
                    write(AsciiPieces[c], 1);
                } else if (IsHighSurrogate(c) && k < len && IsLowSurrogate(all[k + 1])) {
                    // The pair is wrapped whole; its low half is a follower and writes nothing.
                    write({ u' ', c, all[k + 1], u' ' }, 2);
                    ++k;
                } else {
                    write(PieceOf(c), 1);
                }
            }
            pieces.keep(out);
        }
    }

}

void TranslateToHacker(const Cells &cells, Pieces &pieces)
{
    Encode(cells, pieces, [](std::size_t, std::size_t, std::size_t) {});
}

void TranslateToHacker(const Cells &cells, Pieces &pieces, std::vector<std::size_t> &pieceEnds)
{
    pieceEnds.assign(cells.len() + 1, pieces.length());
    Encode(cells, pieces, [&pieceEnds](std::size_t first, std::size_t taken, std::size_t end) {
        std::fill_n(pieceEnds.begin() + std::ptrdiff_t(first), taken, end);
    });
}

}
