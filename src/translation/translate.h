#pragma once

#include "buffers.h"

#include <cstddef>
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

// The first cell to keep for the next part of a text that comes in parts, when the walk is to
// resume at cell next: that cell, and for the decoder also the one before it, which the slash
// codes look back at.
constexpr std::size_t FirstCellKept(Direction direction, std::size_t next)
{
    return direction == Direction::ToNormal && next > 1 ? next - 1 : next;
}

// Translates a text that comes a part at a time, as the parts one after another would be
// translated whole, in memory that does not grow with the text. Each part is translated as far as
// what has arrived decides: the encoder waits only with a high surrogate at the end for its other
// half; the decoder's walk stops at the first step whose rules would read past what has arrived
// and resumes there with the next part.
class StreamTranslator {
public:
    // The most characters held back between parts: the cells of a decoder's step that waits for
    // what comes after them.
    static constexpr std::size_t MostHeld = 5;

    explicit StreamTranslator(Direction direction);

    // Takes in more of the text; returns the translation of the part now settled, valid until the
    // next call.
    std::u16string_view translate(std::u16string_view more);
    // At the end of the text: the translation of what was held back. The next call starts a new
    // text.
    std::u16string_view finish();

    // The characters held back, whose translation waits for more of the text: MostHeld at most,
    // and for normal text one, a high surrogate, at most.
    std::size_t held() const { return cells_.len() + 1 - next_; }

private:
    std::u16string_view resume(std::u16string_view more, bool textEnds);

    Direction direction_;
    // The text since the last cells carried over, and the position of the first not translated.
    Cells cells_;
    std::size_t next_ = 1;
    Pieces pieces_;
};

}
