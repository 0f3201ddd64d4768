#include "translate.h"

#include "decoder.h"
#include "encoder.h"
#include "text_slots.h"

#include <utility>

namespace quorvex {

std::u16string Translate(Direction direction, std::u16string_view text)
{
    std::u16string output;
    if (text.empty())
        return output;
    TextSlots cells;
    TextSlots pieces;
    const std::size_t len = SplitCells(text, cells);
    if (direction == Direction::ToHacker)
        TranslateToHacker(cells, len, pieces);
    else
        TranslateToNormal(cells, len, pieces);
    JoinPieces(std::move(pieces), len, output);
    return output;
}

}
