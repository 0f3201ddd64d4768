#pragma once

#include "buffers.h"

#include <string>
#include <string_view>

namespace quorvex {

enum class Direction {
    ToHacker, // normal text to hacker-style text
    ToNormal, // hacker-style text back to normal text
};

// Translates a whole text: an empty text gives an empty result; otherwise the text is split into
// cells, translated into pieces and the pieces joined. Nothing carries over from one call to the
// next.
std::u16string Translate(Direction direction, std::u16string_view text);

// Translates text after text as Translate does, keeping its buffers from one to the next: for a
// long input translated a part at a time, which then costs no allocation per part.
class Translator {
public:
    // The translation of text, valid until the next call.
    std::u16string_view translate(Direction direction, std::u16string_view text);

private:
    Cells cells_;
    Pieces pieces_;
};

// A long text may be translated a part at a time, cut just before line feeds: a line feed is
// part of no code and a whole character, and when the decoder looks ahead onto one it finds no
// match, as on the sentinels that end a text. So the parts' translations, one after another, are
// exactly the translation of the whole.
inline constexpr char16_t PartStart = u'\n';

}
