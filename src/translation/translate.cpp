#include "translate.h"

#include "decoder.h"
#include "encoder.h"
#include "text_slots.h"

#include <utility>

namespace quorvex {

namespace {

    // Splits text, which is not empty, into cells and translates them into pieces, both rows
    // empty before; returns the number of cells.
    std::size_t SplitAndTranslate(
        Direction direction, std::u16string_view text, TextSlots &cells, TextSlots &pieces)
    {
        const std::size_t len = SplitCells(text, cells);
        if (direction == Direction::ToHacker)
            TranslateToHacker(cells, len, pieces);
        else
            TranslateToNormal(cells, len, pieces);
        return len;
    }

}

std::u16string Translate(Direction direction, std::u16string_view text)
{
    std::u16string output;
    if (text.empty())
        return output;
    TextSlots cells;
    TextSlots pieces;
    const std::size_t len = SplitAndTranslate(direction, text, cells, pieces);
    JoinPieces(std::move(pieces), len, output);
    return output;
}

std::u16string_view Translator::translate(Direction direction, std::u16string_view text)
{
    cells_.clear();
    pieces_.clear();
    if (text.empty())
        return {};
    return pieces_.joined(SplitAndTranslate(direction, text, cells_, pieces_));
}

}
