#include "encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace quorvex {

namespace {

    bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
    bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

    // The piece of one character, held by value.
    struct Piece {
        std::array<char16_t, 4> chars {};
        std::uint8_t width = 0;

        constexpr Piece() = default;
        constexpr Piece(std::u16string_view text)
            : width(std::uint8_t(text.size()))
        {
            std::copy(text.begin(), text.end(), chars.begin());
        }
        constexpr Piece(std::initializer_list<char16_t> text)
            : Piece(std::u16string_view(text.begin(), text.size()))
        {
        }
        std::u16string_view view() const { return { chars.data(), width }; }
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
    constexpr auto AsciiPieces = [] {
        std::array<Piece, 128> pieces;
        for (char16_t c = 0; c < pieces.size(); ++c)
            pieces[c] = PieceOf(c);
        return pieces;
    }();

}

void TranslateToHacker(const TextSlots &cells, std::size_t len, TextSlots &pieces)
{
    // The k-th character is cell k.
    const std::u16string_view text = cells.characters(len);
    // Most codes are one to three characters long.
    pieces.reserve(len, len * 2);
    for (std::size_t k = 1; k <= len; ++k) {
        const char16_t c = text[k - 1];
        if (c < AsciiPieces.size()) {
            pieces.set(k, AsciiPieces[c].view());
        } else if (isHighSurrogate(c) && k < len && isLowSurrogate(text[k])) {
            pieces.set(k, { u" ", text.substr(k - 1, 2), u" " });
            pieces.set(++k, u"");
        } else {
            pieces.set(k, PieceOf(c).view());
        }
    }
}

}
