#include "decoder.h"

#include "walk.h"

namespace quorvex {

void TranslateToNormal(Cells &cells, Pieces &pieces)
{
    cells.writeSentinels();
    // The walk reads the cells up to the sentinels: the end of the text stands for them.
    const std::u16string_view text = cells.all().substr(1, cells.len());
    Walk<char16_t> walk(Direction::ToNormal);
    char16_t *out = pieces.room(Walk<char16_t>::mostWritten(Direction::ToNormal, text.size()));
    pieces.keep(walk.finish(walk.feed(text, out)));
}

}
