#pragma once

#include "buffers.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvex {

// The hacker alphabet: the code of each letter, a to z. Upper case letters share the code of
// their lower case form. The Hacker Alphabet window lists this same table.
inline constexpr std::array<std::u16string_view, 26> HackerAlphabet {
    u"@",
    u"|3",
    u"(",
    u"|)",
    u"3",
    u"|#",
    u"9",
    u"|-|",
    u"1",
    u"_/",
    u"|<",
    u"|_",
    u"/\\/\\",
    u"/\\/",
    u"()",
    u"|>",
    u"6",
    u"|?",
    u"$",
    u"7",
    u"|_|",
    u"\\/",
    u"\\/\\/",
    u"><",
    u"j",
    u"2",
};

// The halves of a surrogate pair, one character outside the Basic Multilingual Plane that the
// encoder never splits.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes cells 1..len into pieces, one piece per cell: a letter becomes its code, a space two
// spaces, any other character itself between two spaces. A surrogate pair (one character outside
// the Basic Multilingual Plane) is wrapped whole, its second cell a follower that writes nothing,
// so the character is never split.
void TranslateToHacker(const Cells &cells, Pieces &pieces);

}
