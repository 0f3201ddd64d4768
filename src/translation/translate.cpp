#include "translate.h"

#include "decoder.h"
#include "encoder.h"

#include <utility>

namespace quorvex {

namespace {

    // Splits text, which is not empty, into cells and translates them into pieces, which are
    // empty before.
    void SplitAndTranslate(
        Direction direction, std::u16string_view text, Cells &cells, Pieces &pieces)
    {
        SplitCells(text, cells);
        if (direction == Direction::ToHacker)
            TranslateToHacker(cells, pieces);
        else
            TranslateToNormal(cells, pieces);
    }

}

std::u16string Translate(Direction direction, std::u16string_view text)
{
    if (text.empty())
        return {};
    Cells cells;
    Pieces pieces;
    SplitAndTranslate(direction, text, cells, pieces);
    return JoinPieces(std::move(pieces));
}

}
