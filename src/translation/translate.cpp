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

    // How far a step looks: the decoder reads up to five cells ahead and, for the slash codes,
    // one back; the encoder looks one cell ahead only to keep a surrogate pair whole.
    constexpr std::size_t LookAhead(Direction direction)
    {
        return direction == Direction::ToHacker ? 1 : 5;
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

StreamTranslator::StreamTranslator(Direction direction)
    : direction_(direction)
{
}

std::u16string_view StreamTranslator::translate(std::u16string_view more)
{
    held_ += more;
    cells_.clear();
    pieces_.clear();
    // A step at cell k or before reads nothing past cell k + LookAhead, so the steps before the
    // last such k whose look-ahead is held are settled, and a cut before k keeps them. The text
    // after the cut is then translated afresh, the step at k without the cell before it: so the
    // cut is made before the last step whose translation does not change by that.
    const std::size_t lookAhead = LookAhead(direction_);
    if (held_.size() <= lookAhead + 1)
        return {};
    SplitAndTranslate(direction_, held_, cells_, pieces_);
    std::size_t cut = held_.size() - lookAhead;
    while (cut > 1 && (pieces_[cut].empty() || !startsAfresh(cut)))
        --cut;
    if (cut == 1)
        return {};
    held_.erase(0, cut - 1);
    return pieces_.joined(cut - 1);
}

std::u16string_view StreamTranslator::finish()
{
    cells_.clear();
    pieces_.clear();
    const std::size_t len
        = held_.empty() ? 0 : SplitAndTranslate(direction_, held_, cells_, pieces_);
    held_.clear();
    return pieces_.joined(len);
}

bool StreamTranslator::startsAfresh(std::size_t k)
{
    // Every step writes something into the piece of its first cell and "" into those of the
    // cells it takes in after it, and takes in no more than its look-ahead.
    const std::size_t lookAhead = LookAhead(direction_);
    checkCells_.clear();
    checkPieces_.clear();
    SplitAndTranslate(direction_, std::u16string_view(held_).substr(k - 1, lookAhead + 1),
        checkCells_, checkPieces_);
    if (checkPieces_[1] != pieces_[k])
        return false;
    for (std::size_t j = 1; j <= lookAhead; ++j) {
        const bool followerAfresh = checkPieces_[1 + j].empty();
        if (followerAfresh != pieces_[k + j].empty())
            return false;
        if (!followerAfresh)
            break;
    }
    return true;
}

}
