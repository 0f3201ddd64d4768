/*
 * Keeps the long-run block count in step with the block index, and maps exact-text positions onto
 * the document.
 */
#include "exact_text.h"

namespace quorvex {

std::size_t ExactText::replace(std::size_t index, std::size_t count, std::vector<Block> with)
{
    // New blocks are counted before removed ones are subtracted, so the unsigned count never dips
    // below zero.
    for (const Block &block : with)
        longRuns_ += block.longRun;
    std::size_t replacedSize = 0;
    for (const Block &block : blocks_.replace(index, count, std::move(with))) {
        replacedSize += block.exactSize;
        longRuns_ -= block.longRun;
    }
    return replacedSize;
}

ExactText::DocumentPlace ExactText::inDocument(std::size_t at) const
{
    if (at >= size())
        return { documentSize() - 1, true };
    const auto place = blocks_.findSecond(at);
    const std::size_t offset = at - place.second;
    const Block &found = blocks_.item(place.index);
    // The length of the line break before the block: for a CR LF block of 3 characters, sizes 4
    // and 5 give 2, so offset 1 falls between CR and LF.
    const std::size_t breakSize = found.exactSize - (found.documentSize - 1);
    // The separator stands where the break starts.
    if (offset < breakSize)
        return { place.first - 1, offset == 0 };
    return { place.first + offset - breakSize, true };
}

}
