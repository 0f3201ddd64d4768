#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// The cells of an input text, numbered from 1: cell k holds the k-th character (UTF-16 code unit)
// of the text. Cell 0, before the text, holds NoCell, and so do the five cells after it until the
// decoder writes its sentinels there. No rule asks for NoCell, so cell 0 matches nothing, as an
// empty cell would; a U+0000 typed in the text is a character like any other.
class Cells {
public:
    static constexpr char16_t NoCell = u'\0';
    // The decoder looks up to five cells ahead of a position: these close every look-ahead from
    // within the text. No code contains the sentinel, so none is ever completed by one.
    static constexpr std::size_t SentinelCount = 5;
    static constexpr char16_t Sentinel = u'*';

    // The number of characters in the text.
    std::size_t len() const { return cells_.size() - 1 - SentinelCount; }
    // Cell k, for k = 0 .. len() + 5.
    char16_t operator[](std::size_t k) const { return cells_[k]; }
    // Cells 0 .. len() + 5 as one text, whose k-th character (from 0) is cell k.
    std::u16string_view all() const { return cells_; }

    // Sets cells len() + 1 .. len() + 5 to the sentinel.
    void writeSentinels() { std::fill_n(cells_.end() - SentinelCount, SentinelCount, Sentinel); }

private:
    friend void SplitCells(std::u16string_view text, Cells &cells);

    std::u16string cells_ = std::u16string(1 + SentinelCount, NoCell);
};

// Cell k := the k-th character of text, for k = 1 .. text.size(); nothing of an earlier text is
// kept.
void SplitCells(std::u16string_view text, Cells &cells);

// The pieces of a translation: the output of each position of the input, in order. A position
// that a code took in as a follower of an earlier one writes nothing. Kept end to end as they are
// written, so the pieces are joined as they come.
class Pieces {
public:
    // The piece of the next position that writes one.
    void write(std::u16string_view piece)
    {
        char16_t *out = room(piece.size());
        keep(std::copy(piece.begin(), piece.end(), out));
    }

    // Room for count more characters, to write pieces straight in from the address returned; the
    // pieces written are then kept with keep. Pieces are many and short: written this way they
    // cost a store each and a check for room per block of them, not a call and a check each.
    char16_t *room(std::size_t count)
    {
        if (chars_.size() - end_ < count)
            chars_.resize(end_ + count);
        return chars_.data() + end_;
    }
    // Makes room for count more characters of pieces ahead of need, without writing it: a long
    // text's pieces then grow in one buffer, with no copy.
    void reserve(std::size_t count) { chars_.reserve(end_ + count); }
    // Keeps the pieces written into the room up to end.
    void keep(const char16_t *end) { end_ = std::size_t(end - chars_.data()); }

    // Empties the pieces, keeping their buffer for the next text.
    void clear() { end_ = 0; }

private:
    friend std::u16string_view JoinPieces(const Pieces &pieces);
    friend std::u16string JoinPieces(Pieces &&pieces);

    // The pieces written, then room.
    std::u16string chars_;
    std::size_t end_ = 0;
};

// pieces[1] + pieces[2] + ... + pieces[len]: valid until the pieces change.
std::u16string_view JoinPieces(const Pieces &pieces);
// The same, taking over the pieces' buffer: a whole translation is not copied again.
std::u16string JoinPieces(Pieces &&pieces);

}
