// Decoding with the tables against the decoder's rules followed step by step, piece by piece, and
// the whole text's result against the pieces joined.

#include "fuzz_text.h"
#include "translation/decoder.h"
#include "translation/translate.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text = quorvex::fuzz::Text(data, size);
    if (text.empty())
        return 0;
    quorvex::TextSlots cells;
    quorvex::TextSlots cellsForRules;
    quorvex::TextSlots pieces;
    quorvex::TextSlots piecesByRules;
    const std::size_t len = quorvex::SplitCells(text, cells);
    quorvex::SplitCells(text, cellsForRules);
    quorvex::TranslateToNormal(cells, len, pieces);
    quorvex::TranslateToNormalByRules(cellsForRules, len, piecesByRules);
    std::u16string joined;
    for (std::size_t k = 0; k <= len + 1; ++k) {
        if (pieces[k] != piecesByRules[k])
            std::abort();
        joined += piecesByRules[k];
    }
    if (quorvex::Translate(quorvex::Direction::ToNormal, text) != joined)
        std::abort();
    return 0;
}
