#include "encoder.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quorvex {

namespace {

    bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

    constexpr ShortText PieceOf(char16_t c)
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
    constexpr auto AsciiPieces = [] {
        std::array<ShortText, 128> pieces;
        for (char16_t c = 0; c < pieces.size(); ++c)
            pieces[c] = PieceOf(c);
        return pieces;
    }();

}

void TranslateToHacker(const TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    // The k-th character is cell k.
    const std::u16string_view text = cells.characters(len);
    // Room for the longest pieces, four characters a cell, which is only filled as far as needed.
    pieces.reserve(len, len * ShortText::Capacity);
    // Every piece is short, up to four characters: written straight in, a block of cells at a
    // time, so that the room made for the longest pieces stays small.
    constexpr std::size_t BlockSize = 4096;
    for (std::size_t k = 1; k <= len;) {
        const std::size_t blockEnd = std::min(len + 1, k + BlockSize);
        // A surrogate pair at the end of the block takes in one cell after it, but none past the
        // text.
        const std::size_t maxSlots = std::min(blockEnd + 1, len + 1) - k;
        pieces.setShort(k, maxSlots, maxSlots * ShortText::Capacity, [&](auto &add) {
            for (; k < blockEnd; ++k) {
                const char16_t c = text[k - 1];
                if (c < AsciiPieces.size()) {
                    add(AsciiPieces[c], 0);
                } else if (isHighSurrogate(c) && k < len && isLowSurrogate(text[k])) {
                    // The pair's piece holds both halves, and the low one's piece is empty.
                    add(ShortText { u' ', c, text[k], u' ' }, 1);
                    ++k;
                } else {
                    add(PieceOf(c), 0);
                }
            }
        });
    }
}

}
