#include "translate.h"

#include "decoder.h"
#include "encoder.h"

#include <utility>
#include <vector>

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

    // The same, into pieces emptied first, telling where each cell's piece ends.
    void SplitAndTranslate(Direction direction, std::u16string_view text, Cells &cells,
        Pieces &pieces, std::vector<std::size_t> &pieceEnds)
    {
        SplitCells(text, cells);
        pieces.clear();
        if (direction == Direction::ToHacker)
            TranslateToHacker(cells, pieces, pieceEnds);
        else
            TranslateToNormal(cells, pieces, pieceEnds);
    }

    // How far a step looks: the decoder reads up to five cells ahead and, for the slash codes,
    // one back; the encoder looks one cell ahead only to keep a surrogate pair whole.
    constexpr std::size_t LookAhead(Direction direction)
    {
        return direction == Direction::ToHacker ? 1 : 5;
    }

    // The piece of cell k, k from 1.
    std::u16string_view PieceOf(
        const Pieces &pieces, const std::vector<std::size_t> &pieceEnds, std::size_t k)
    {
        return JoinPieces(pieces).substr(pieceEnds[k - 1], pieceEnds[k] - pieceEnds[k - 1]);
    }

    // Whether cell k was taken in by the step of a cell before it: its piece is empty.
    bool IsFollower(const std::vector<std::size_t> &pieceEnds, std::size_t k)
    {
        return pieceEnds[k] == pieceEnds[k - 1];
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

std::u16string_view Translator::translate(Direction direction, std::u16string_view text)
{
    pieces_.clear();
    if (text.empty())
        return {};
    SplitAndTranslate(direction, text, cells_, pieces_);
    return JoinPieces(pieces_);
}

StreamTranslator::StreamTranslator(Direction direction)
    : direction_(direction)
{
}

std::u16string_view StreamTranslator::translate(std::u16string_view more)
{
    held_ += more;
    // A step at cell k or before reads nothing past cell k + LookAhead, so the steps before the
    // last such k whose look-ahead is held are settled, and a cut before k keeps them. The text
    // after the cut is then translated afresh, the step at k without the cell before it: so the
    // cut is made before the last step whose translation does not change by that.
    const std::size_t lookAhead = LookAhead(direction_);
    if (held_.size() <= lookAhead + 1)
        return {};
    SplitAndTranslate(direction_, held_, cells_, pieces_, pieceEnds_);
    std::size_t cut = held_.size() - lookAhead;
    while (cut > 1 && (IsFollower(pieceEnds_, cut) || !startsAfresh(cut)))
        --cut;
    if (cut == 1)
        return {};
    held_.erase(0, cut - 1);
    return JoinPieces(pieces_).substr(0, pieceEnds_[cut - 1]);
}

std::u16string_view StreamTranslator::finish()
{
    const std::u16string held = std::exchange(held_, {});
    if (held.empty())
        return {};
    SplitAndTranslate(direction_, held, cells_, pieces_, pieceEnds_);
    return JoinPieces(pieces_);
}

bool StreamTranslator::startsAfresh(std::size_t k)
{
    // Every step writes something as the piece of its first cell and nothing as those of the
    // cells it takes in after it, and takes in no more than its look-ahead.
    const std::size_t lookAhead = LookAhead(direction_);
    SplitAndTranslate(direction_, std::u16string_view(held_).substr(k - 1, lookAhead + 1),
        checkCells_, checkPieces_, checkEnds_);
    if (PieceOf(checkPieces_, checkEnds_, 1) != PieceOf(pieces_, pieceEnds_, k))
        return false;
    for (std::size_t j = 1; j <= lookAhead; ++j) {
        const bool followerAfresh = IsFollower(checkEnds_, 1 + j);
        if (followerAfresh != IsFollower(pieceEnds_, k + j))
            return false;
        if (!followerAfresh)
            break;
    }
    return true;
}

}
