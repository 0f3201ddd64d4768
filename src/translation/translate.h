#pragma once

#include <string>
#include <string_view>

namespace quorvex {

enum class Direction {
    ToHacker, // normal text to hacker-style text
    ToNormal, // hacker-style text back to normal text
};

// Translates a whole text: an empty text gives an empty result; otherwise the text is split into
// cells, translated and the pieces joined. Nothing carries over from one call to the next.
std::u16string Translate(Direction direction, std::u16string_view text);

// A long text may be translated a part at a time, cut just before line feeds: a line feed is
// part of no code and a whole character, and when the decoder looks ahead onto one it finds no
// match, as on the sentinels that end a text. So the parts' translations, one after another, are
// exactly the translation of the whole.
inline constexpr char16_t PartStart = u'\n';

}
