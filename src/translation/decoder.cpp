#include "decoder.h"

#include "decoder_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvex {

using decoding::DecodeStep;
using decoding::Step;
using decoding::StepTables;
using decoding::TableStep;
using decoding::Window;

namespace {

    // Positions whose steps are looked up together.
    constexpr std::size_t BlockSize = 4096;

    // The steps that would start at each position of a block of the text, looked up for every
    // position, whether a step starts there or not. Each position's step depends on the text
    // alone, so these look-ups do not wait on each other, as they would if only the positions
    // where steps start were looked up, one after the other.
    class BlockSteps {
    public:
        // The steps at positions first .. end - 1 of cells.
        void lookUp(
            const StepTables &tables, std::u16string_view cells, std::size_t first, std::size_t end)
        {
            first_ = first;
            // Pairs first; the positions of open pairs are listed, without a branch, as whether a
            // pair is open changes from letter to letter, too often to be predicted.
            std::size_t openCount = 0;
            // Each character is a step's first cell and the one before's second: its place in
            // the pair table is worked out once, for both.
            std::size_t row = StepTables::tableIndex(cells[first]);
            for (std::size_t at = first; at < end; ++at) {
                const std::size_t column = StepTables::tableIndex(cells[at + 1]);
                const TableStep pair = tables.pairStepAt(row, column);
                steps_[at - first] = pair;
                openPositions_[openCount] = std::uint16_t(at - first);
                openCount += pair.taken == 0;
                row = column;
            }
            for (std::size_t n = 0; n < openCount; ++n) {
                TableStep &step = steps_[openPositions_[n]];
                if (StepTables::isOpen(step))
                    step = tables.openStep(step.output, &cells[first + openPositions_[n]]);
            }
        }

        // The step at position at, in the block; taken is 0 for a step the rules must work out.
        TableStep at(std::size_t at) const { return steps_[at - first_]; }

    private:
        std::size_t first_ = 0;
        std::array<TableStep, BlockSize> steps_;
        std::array<std::uint16_t, BlockSize> openPositions_;
    };

    // Walks the steps that start at positions from .. stop - 1 of all, where the five cells after
    // each are known; returns where the next step starts. The last step may take in up to three
    // cells after stop - 1.
    std::size_t Walk(std::u16string_view all, std::size_t from, std::size_t stop, Pieces &pieces)
    {
        if (from >= stop)
            return from;
        // Most codes give one letter for two or three cells.
        pieces.reserve(stop - from);
        const StepTables &tables = StepTables::get();
        BlockSteps steps;
        std::size_t blockEnd = from;
        std::size_t i = from;
        while (i < stop) {
            if (i >= blockEnd) {
                blockEnd = std::min(stop, i + BlockSize);
                steps.lookUp(tables, all, i, blockEnd);
            }
            // Steps of the tables write one character each, straight in, up to the end of the
            // block or the next step the rules must work out. The last step of a block may take
            // in up to three cells after it, but none past the text: no code holds the sentinel.
            char16_t *out = pieces.room(blockEnd - i);
            for (TableStep step; i < blockEnd && (step = steps.at(i)).taken != 0; i += step.taken)
                *out++ = StepTables::outputAt(step, all[i]);
            pieces.keep(out);
            if (i < blockEnd) {
                const Step step = DecodeStep(Window(all, i));
                pieces.write(step.output);
                i += step.taken;
            }
        }
        return i;
    }

}

void TranslateToNormal(Cells &cells, Pieces &pieces)
{
    cells.writeSentinels();
    Walk(cells.all(), 1, cells.len() + 1, pieces);
}

std::size_t TranslateToNormalSteps(
    Cells &cells, std::size_t from, std::size_t stop, bool textEnds, Pieces &pieces)
{
    if (textEnds)
        cells.writeSentinels();
    return Walk(cells.all(), from, stop, pieces);
}

std::size_t ResumeTranslateToNormal(Cells &cells, std::size_t from, bool textEnds, Pieces &pieces)
{
    const std::size_t len = cells.len();
    if (textEnds) {
        cells.writeSentinels();
        return Walk(cells.all(), from, len + 1, pieces);
    }
    const std::u16string_view all = cells.all();
    std::size_t i = from;
    // Steps whose whole window has arrived are looked up; the last few are worked out by the
    // rules, which tell how far they read.
    if (len >= from + Window::Reach)
        i = Walk(all, from, len + 1 - Window::Reach, pieces);
    while (i <= len) {
        const Window window(all, i);
        const Step step = DecodeStep(window);
        if (i + window.reach() > len)
            break;
        pieces.write(step.output);
        i += step.taken;
    }
    return i;
}

}
