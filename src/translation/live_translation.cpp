#include "live_translation.h"

#include "decoder.h"
#include "encoder.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quorvex {

namespace {

    // The translator's walk over a stretch of a text that is given to it a piece at a time,
    // from a place where a step begins.
    class Walk {
    public:
        // Begins at character start of the text, which follows before (empty at the start of the
        // text): the decoder's slash codes look back at it.
        Walk(Direction direction, std::size_t start, std::u16string_view before)
            : direction_(direction)
            , next_(1 + before.size())
            , firstAt_(start - before.size())
            , fedEnd_(start)
        {
            SplitCells(before, cells_);
        }

        // Where the next step begins, and the end of what was given, in the text.
        std::size_t next() const { return firstAt_ + next_ - 1; }
        std::size_t fedEnd() const { return fedEnd_; }

        // Gives the walk the next characters of the text.
        void give(std::u16string_view more)
        {
            const std::size_t kept = FirstCellKept(direction_, next_);
            cells_.carryOver(kept, more);
            firstAt_ += kept - 1;
            next_ -= kept - 1;
            fedEnd_ += more.size();
        }

        // Takes the steps that begin before character stop of the text, which was given up to
        // five characters after stop or to its end (textEnds); returns their text, and their
        // translation in pieces.
        std::u16string_view walkTo(std::size_t stop, bool textEnds, Pieces &pieces)
        {
            const std::size_t from = next_;
            const std::size_t stopCell = stop - firstAt_ + 1;
            next_ = direction_ == Direction::ToHacker
                ? TranslateToHackerSteps(cells_, from, stopCell, pieces)
                : TranslateToNormalSteps(cells_, from, stopCell, textEnds, pieces);
            return cells_.all().substr(from, next_ - from);
        }

    private:
        Direction direction_;
        Cells cells_;
        // The cell of the next step, the place in the text of cell 1, and the end of what was
        // given.
        std::size_t next_;
        std::size_t firstAt_;
        std::size_t fedEnd_;
    };

}

LiveTranslation::LiveTranslation(Direction direction)
    : direction_(direction)
{
}

LiveTranslation::Place LiveTranslation::placeOf(std::size_t at) const
{
    Place place;
    while (place.index < parts_.size() && place.text + parts_[place.index].text.size() <= at) {
        place.text += parts_[place.index].text.size();
        place.translation += parts_[place.index].translation.size();
        ++place.index;
    }
    return place;
}

std::u16string LiveTranslation::rewalk(std::size_t first, std::size_t last,
    std::u16string_view changed, std::u16string *oldTranslation)
{
    std::size_t start = 0;
    for (std::size_t p = 0; p < first; ++p)
        start += parts_[p].text.size();
    const std::u16string_view before = first > 0
        ? std::u16string_view(parts_[first - 1].text).substr(parts_[first - 1].text.size() - 1)
        : std::u16string_view();
    Walk walk(direction_, start, before);
    walk.give(changed);
    // The parts given to the walk so far, and where the first not yet walked into begins.
    std::size_t given = last;
    std::size_t boundary = walk.fedEnd();
    std::vector<Part> parts;
    std::u16string translation;
    Pieces pieces;
    for (;;) {
        // Parts of up to PartSize characters, each ending where a step begins.
        while (walk.next() < boundary) {
            const std::size_t stop = std::min(boundary, walk.next() + PartSize);
            while (walk.fedEnd() < stop + Cells::SentinelCount && given < parts_.size())
                walk.give(parts_[given++].text);
            pieces.clear();
            const std::u16string_view text
                = walk.walkTo(stop, walk.fedEnd() < stop + Cells::SentinelCount, pieces);
            parts.push_back({ std::u16string(text), std::u16string(JoinPieces(pieces)) });
            translation += parts.back().translation;
        }
        // From the start of a part after the edit on, the walk is what it was.
        if (walk.next() == boundary || last == parts_.size())
            break;
        // A step taken in across the start of part last: it is walked again too.
        boundary += parts_[last++].text.size();
    }
    for (std::size_t p = first; p < last; ++p) {
        textSize_ -= parts_[p].text.size();
        translationSize_ -= parts_[p].translation.size();
        if (oldTranslation)
            *oldTranslation += parts_[p].translation;
    }
    for (const Part &part : parts)
        textSize_ += part.text.size();
    translationSize_ += translation.size();
    const auto at = parts_.erase(
        parts_.begin() + std::ptrdiff_t(first), parts_.begin() + std::ptrdiff_t(last));
    parts_.insert(at, std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
    return translation;
}

TextEdit LiveTranslation::edit(std::size_t position, std::size_t removed, std::u16string_view added)
{
    // The whole text replaced (a paste over everything, Clear, the undo of a first paste): the
    // old translation need not be put together, nor compared.
    if (position == 0 && removed == textSize_) {
        const std::size_t oldSize = translationSize_;
        return { 0, oldSize, rewalk(0, parts_.size(), added, nullptr) };
    }
    // The steps before the part that holds the character five before the edit read nothing the
    // edit changes; the walk begins again there, and the edit lies within the parts up to the
    // one holding the character after it.
    const Place start
        = placeOf(position > Cells::SentinelCount ? position - Cells::SentinelCount : 0);
    std::size_t first = start.index;
    std::size_t last = std::min(placeOf(position + removed).index + 1, parts_.size());
    // A small part joins a neighbour, so that parts do not dwindle edit by edit.
    std::size_t textStart = start.text;
    std::size_t translationStart = start.translation;
    if (first > 0 && parts_[first].text.size() < PartSize / 4) {
        --first;
        textStart -= parts_[first].text.size();
        translationStart -= parts_[first].translation.size();
    }
    if (last < parts_.size() && parts_[last - 1].text.size() < PartSize / 4)
        ++last;

    std::u16string text;
    for (std::size_t p = first; p < last; ++p)
        text += parts_[p].text;
    text.replace(position - textStart, removed, added);
    std::u16string oldTranslation;
    const std::u16string translation = rewalk(first, last, text, &oldTranslation);

    // Only the span that differs is reported.
    const auto mismatch = std::mismatch(
        oldTranslation.begin(), oldTranslation.end(), translation.begin(), translation.end());
    const std::size_t prefix = std::size_t(mismatch.first - oldTranslation.begin());
    const std::size_t most = std::min(oldTranslation.size(), translation.size()) - prefix;
    std::size_t suffix = 0;
    while (suffix < most
        && oldTranslation[oldTranslation.size() - 1 - suffix]
            == translation[translation.size() - 1 - suffix])
        ++suffix;
    return { translationStart + prefix, oldTranslation.size() - prefix - suffix,
        translation.substr(prefix, translation.size() - prefix - suffix) };
}

std::u16string LiveTranslation::text() const
{
    std::u16string text;
    for (const Part &part : parts_)
        text += part.text;
    return text;
}

std::u16string LiveTranslation::translation() const
{
    std::u16string translation;
    for (const Part &part : parts_)
        translation += part.translation;
    return translation;
}

}
