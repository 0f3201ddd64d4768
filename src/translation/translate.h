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

}
