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

// Where a text may be cut so that the translations of the two sides, one after the other, are
// the translation of the whole, whatever the rest of the text holds: between the characters
// before and after.
// - Normal text: anywhere but inside a surrogate pair, as every other character is encoded on
//   its own.
// - Hacker-style text: unless the character before is one after which some rule reads on (space,
//   "-", "(", "/", ">", "\", "_", "|") and the one after is one that some rule looks ahead for
//   (space, "#", ")", "-", "/", "3", "<", ">", "?", "\", "_", "|"). Elsewhere no step reads
//   across the cut and none is taken across it, as at the ends of a text.
bool CutsBetween(Direction direction, char16_t before, char16_t after);
// Whether a text may be cut after its last character, whatever comes next.
bool CutsAfter(Direction direction, char16_t last);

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
    // The first cell carried over to the next part: for the decoder also the one before the
    // first not translated, which the slash codes look back at.
    std::size_t keptFrom() const
    {
        return direction_ == Direction::ToNormal && next_ > 1 ? next_ - 1 : next_;
    }
    std::u16string_view resume(std::u16string_view more, bool textEnds);

    Direction direction_;
    // The text since the last cells carried over, and the position of the first not translated.
    Cells cells_;
    std::size_t next_ = 1;
    Pieces pieces_;
};

}
