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

std::u16string_view Translator::translate(Direction direction, std::u16string_view text)
{
    cells_.clear();
    pieces_.clear();
    if (text.empty())
        return {};
    const std::size_t len = SplitCells(text, cells_);
    if (direction == Direction::ToHacker)
        TranslateToHacker(cells_, len, pieces_);
    else
        TranslateToNormal(cells_, len, pieces_);
    return pieces_.joined(len);
}

}
