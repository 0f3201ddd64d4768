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

    // The decoder's rules read the cell after one of these when it matches what they ask for
    // there: after "|-" comes h or not, after "/\" n or m or neither.
    constexpr std::u16string_view ReadOn = u" (-/>\\_|";
    // The characters the decoder's rules ask for in the cells after a step's first: the rest
    // match nothing there, as the sentinels after a text match nothing.
    constexpr std::u16string_view LookedFor = u" #)-/3<>?\\_|";

    bool IsOneOf(std::u16string_view set, char16_t c) { return set.find(c) != set.npos; }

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

bool CutsBetween(Direction direction, char16_t before, char16_t after)
{
    if (direction == Direction::ToHacker)
        return !(IsHighSurrogate(before) && IsLowSurrogate(after));
    return !IsOneOf(ReadOn, before) || !IsOneOf(LookedFor, after);
}

bool CutsAfter(Direction direction, char16_t last)
{
    if (direction == Direction::ToHacker)
        return !IsHighSurrogate(last);
    return !IsOneOf(ReadOn, last);
}

StreamTranslator::StreamTranslator(Direction direction)
    : direction_(direction)
{
}

std::u16string_view StreamTranslator::translate(std::u16string_view more)
{
    if (more.empty())
        return {};
    // The calls before found no cut within what they held: only the places from its end on are
    // new, and the last of them that is a cut is taken.
    const std::size_t first = std::max<std::size_t>(held_.size(), 1);
    held_ += more;
    std::size_t cut = held_.size();
    if (!CutsAfter(direction_, held_.back())) {
        do
            --cut;
        while (cut >= first && !CutsBetween(direction_, held_[cut - 1], held_[cut]));
        if (cut < first)
            return {};
    }
    return translateHeld(cut);
}

std::u16string_view StreamTranslator::finish() { return translateHeld(held_.size()); }

std::u16string_view StreamTranslator::translateHeld(std::size_t count)
{
    pieces_.clear();
    if (count == 0)
        return {};
    SplitAndTranslate(direction_, std::u16string_view(held_).substr(0, count), cells_, pieces_);
    held_.erase(0, count);
    return JoinPieces(pieces_);
}

}
