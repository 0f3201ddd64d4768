/*
 * Encodes a text's cells into hacker alphabet pieces in a single walk, written straight into room
 * the pieces make first.
 */
#include "encoder.h"

#include "walk.h"

namespace quorvex {

void TranslateToHacker(const Cells &cells, Pieces &pieces)
{
    // Cells 1 to len only; cell 0 is skipped.
    const std::u16string_view text = cells.all().substr(1, cells.len());
    Walk<char16_t> walk(Direction::ToHacker);
    // Room for the most a text of this length can write, so the walk never runs out.
    char16_t *out = pieces.room(Walk<char16_t>::mostWritten(Direction::ToHacker, text.size()));
    pieces.keep(walk.finish(walk.feed(text, out)));
}

}
