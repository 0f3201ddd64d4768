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

void Cells::carryOver(std::size_t first, std::u16string_view more)
{
    const std::size_t kept = len() + 1 - first;
    std::copy_n(cells_.begin() + std::ptrdiff_t(first), kept, cells_.begin() + 1);
    cells_.resize(1 + kept);
    cells_ += more;
    cells_.append(SentinelCount, NoCell);
}

std::u16string_view JoinPieces(const Pieces &pieces)
{
    return { pieces.chars_.data(), pieces.end_ };
}

std::u16string JoinPieces(Pieces &&pieces)
{
    pieces.chars_.resize(pieces.end_);
    pieces.end_ = 0;
    return std::move(pieces.chars_);
}

}
