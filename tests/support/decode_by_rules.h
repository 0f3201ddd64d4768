#pragma once

#include <translation/buffers.h>

namespace quorvex::test {

// Decodes as TranslateToNormal does, each step worked out by the decoder's rules as it comes,
// where TranslateToNormal looks nearly every step up in tables: slower, and there to check that
// the two agree.
void TranslateToNormalByRules(Cells &cells, Pieces &pieces);

}
