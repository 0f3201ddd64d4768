// Decoding with the tables against the decoder's rules followed step by step, and the whole
// text's result against both.

#include "fuzz_text.h"

#include <support/decode_by_rules.h>
#include <translation/decoder.h>
#include <translation/translate.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text = quorvex::fuzz::Text(data, size);
    if (text.empty())
        return 0;
    quorvex::Cells cells;
    quorvex::Pieces pieces;
    quorvex::Pieces piecesByRules;
    quorvex::SplitCells(text, cells);
    quorvex::TranslateToNormal(cells, pieces);
    quorvex::test::TranslateToNormalByRules(cells, piecesByRules);
    const std::u16string_view joined = quorvex::JoinPieces(piecesByRules);
    if (quorvex::JoinPieces(pieces) != joined)
        std::abort();
    if (quorvex::Translate(quorvex::Direction::ToNormal, text) != joined)
        std::abort();
    return 0;
}
