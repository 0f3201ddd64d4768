/*
 * Reference decoder: after writing the sentinels, it steps through the cells from position 1. Each
 * step, decided by the rules, writes its output and moves on by what it took.
 */
#include "decode_by_rules.h"

#include <translation/decoder_steps.h>

namespace quorvex::test {

void TranslateToNormalByRules(Cells &cells, Pieces &pieces)
{
    cells.writeSentinels();
    for (std::size_t i = 1; i <= cells.len();) {
        const decoding::Step step = decoding::DecodeStep(decoding::Window(cells.all(), i));
        pieces.write(step.output);
        i += step.taken;
    }
}

}
