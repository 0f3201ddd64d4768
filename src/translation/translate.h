#pragma once

#include "buffers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// Translates a text that comes a part at a time, as the parts one after another would be
// translated whole, in room that does not grow with the text. Of what it has been given it holds
// back the end whose translation may still depend on what comes next: the steps whose look-ahead
// reaches past it, and the step after them if that one looks back. The rest is where the rules
// never look across, and is cut off and translated at once.
class StreamTranslator {
public:
    explicit StreamTranslator(Direction direction);

    // Takes in more of the text; returns the translation of the part now settled, valid until the
    // next call.
    std::u16string_view translate(std::u16string_view more);
    // At the end of the text: the translation of what was held back. The next call starts a new
    // text.
    std::u16string_view finish();

    // The characters held back.
    std::size_t held() const { return held_.size(); }

private:
    // Whether the step at cell k of held_ comes out the same when the text starts there.
    bool startsAfresh(std::size_t k);

    Direction direction_;
    std::u16string held_;
    // held_ translated, and where the piece of each of its cells ends.
    Cells cells_;
    Pieces pieces_;
    std::vector<std::size_t> pieceEnds_;
    // The same for the few cells that startsAfresh translates on their own.
    Cells checkCells_;
    Pieces checkPieces_;
    std::vector<std::size_t> checkEnds_;
};

// A long text may be translated a part at a time, cut just before line feeds: a line feed is
// part of no code and a whole character, and when the decoder looks ahead onto one it finds no
// match, as on the sentinels that end a text. So the parts' translations, one after another, are
// exactly the translation of the whole.
inline constexpr char16_t PartStart = u'\n';

}
