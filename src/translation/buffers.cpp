/*
 * SplitCells lays out cell 0, the text, then five NoCell cells for the sentinels. JoinPieces hands
 * on only the written pieces, before end_.
 */
#include "buffers.h"

#include <algorithm>
#include <utility>

namespace quorvex {

void SplitCells(std::u16string_view text, Cells &cells)
{
    std::u16string &all = cells.cells_;
    all.clear();
    all.reserve(1 + text.size() + Cells::SentinelCount);
    all += Cells::NoCell;
    all += text;
    all.append(Cells::SentinelCount, Cells::NoCell);
}

std::u16string_view JoinPieces(const Pieces &pieces)
{
    return { pieces.chars_.data(), pieces.end_ };
}

std::u16string JoinPieces(Pieces &&pieces)
{
    // Drops the unused room; end_ = 0 leaves the pieces empty for reuse.
    pieces.chars_.resize(pieces.end_);
    pieces.end_ = 0;
    return std::move(pieces.chars_);
}

}
