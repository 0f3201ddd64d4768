#include "translate.h"

#include "decoder.h"
#include "encoder.h"

#include <algorithm>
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

StreamTranslator::StreamTranslator(Direction direction)
    : direction_(direction)
{
}

std::u16string_view StreamTranslator::translate(std::u16string_view more)
{
    if (more.empty())
        return {};
    return resume(more, false);
}

std::u16string_view StreamTranslator::finish()
{
    const std::u16string_view translation = resume({}, true);
    // Nothing of this text is looked back at by the next.
    cells_.carryOver(cells_.len() + 1, {});
    next_ = 1;
    return translation;
}

std::u16string_view StreamTranslator::resume(std::u16string_view more, bool textEnds)
{
    pieces_.clear();
    const std::size_t first = FirstCellKept(direction_, next_);
    const std::size_t from = next_ - first + 1;
    cells_.carryOver(first, more);
    if (direction_ == Direction::ToNormal) {
        next_ = ResumeTranslateToNormal(cells_, from, textEnds, pieces_);
    } else {
        // A high surrogate at the end waits for what follows it.
        const std::size_t len = cells_.len();
        const bool waits = !textEnds && len > 0 && IsHighSurrogate(cells_[len]);
        next_ = TranslateToHackerSteps(cells_, 1, waits ? len : len + 1, pieces_);
    }
    return JoinPieces(pieces_);
}

}
