#pragma once

#include "block_index.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvex {

// The line breaks that a text box's document turns into block separators. The document keeps no
// trace of which one it was, so the box records it for each block.
enum class LineBreak : std::uint8_t {
    CrLf, // what Enter types
    Cr,
    Lf,
    ParagraphSeparator, // U+2029
    FrameStart, // U+FDD0 and U+FDD1: the marks with which the toolkit's document starts and ends
    FrameEnd, // a frame, which it turns into separators as well
};

inline constexpr std::array<std::u16string_view, 6> LineBreakTexts
    = { u"\r\n", u"\r", u"\n", u"\u2029", u"\uFDD0", u"\uFDD1" };

// The characters of a line break.
constexpr std::u16string_view Characters(LineBreak lineBreak)
{
    return LineBreakTexts[std::size_t(lineBreak)];
}

// The line break starting at text[at], if one does.
constexpr std::optional<LineBreak> LineBreakAt(std::u16string_view text, std::size_t at)
{
    const char16_t c = text[at];
    if (c == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? LineBreak::CrLf : LineBreak::Cr;
    for (std::size_t kind = std::size_t(LineBreak::Lf); kind < LineBreakTexts.size(); ++kind)
        if (c == LineBreakTexts[kind].front())
            return LineBreak(kind);
    return std::nullopt;
}

// Whether text holds a line break that the document would turn into a block separator.
constexpr bool HoldsLineBreak(std::u16string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at)
        if (LineBreakAt(text, at))
            return true;
    return false;
}

// The exact text a text box holds, block by block of its document: each block measured in the
// document (its characters and the separator after it) and in the exact text (the line break
// before it and its characters). Finds positions of either, and follows a change of a run of
// blocks, in time that grows with the logarithm of the number of blocks.
class ExactText {
public:
    struct Block {
        std::size_t documentSize;
        std::size_t exactSize;
        std::optional<LineBreak> lineBreak; // the line break before it; none before the first
        bool longRun; // whether it holds a run too long to wrap at words
        std::size_t first() const { return documentSize; }
        std::size_t second() const { return exactSize; }
    };

    // A block of `characters` characters after the line break given.
    static Block Measure(std::size_t characters, std::optional<LineBreak> lineBreak, bool longRun)
    {
        return { characters + 1, characters + (lineBreak ? Characters(*lineBreak).size() : 0),
            lineBreak, longRun };
    }

    std::size_t size() const { return blocks_.totalSecond(); }
    std::size_t documentSize() const { return blocks_.totalFirst(); }
    std::size_t blockCount() const { return blocks_.size(); }
    const Block &block(std::size_t index) const { return blocks_.item(index); }
    // The number of blocks holding a run too long to wrap at words.
    std::size_t longRuns() const { return longRuns_; }

    // Where block `index` starts in the exact text.
    std::size_t exactStart(std::size_t index) const { return blocks_.at(index).second; }
    // The block that holds position `at` of the document, which lies before its end.
    std::size_t blockAt(std::size_t at) const { return blocks_.findFirst(at).index; }

    // Replaces the `count` blocks from `index` on with `with`; returns the exact size of those
    // replaced.
    std::size_t replace(std::size_t index, std::size_t count, std::vector<Block> with);

    // Where position `at` of the exact text lies in the document: the end of the text beyond it,
    // and the separator for a position within a line break, which is `exact` only where the
    // break starts (not between the CR and the LF of a pair).
    struct DocumentPlace {
        std::size_t position;
        bool exact;
    };
    DocumentPlace inDocument(std::size_t at) const;

    // Visits the line break before each block from block `index` on, in order, for as long as
    // visit returns true. Block 0 has none: `index` is at least 1.
    template <class Visit> void forEachLineBreakFrom(std::size_t index, Visit &&visit) const
    {
        blocks_.forEachFrom(
            index, [&](const Block &block) { return visit(Characters(*block.lineBreak)); });
    }

private:
    BlockIndex<Block> blocks_;
    std::size_t longRuns_ = 0;
};

}
