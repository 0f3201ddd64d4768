#pragma once

#include "buffers.h"

#include <cstddef>
#include <vector>

namespace quorvex {

// Decodes cells 1..len into pieces. Codes are read with up to five cells of look-ahead, so the
// five cells after the text are first set to the sentinel "*", which no code contains; the slash
// codes also look one cell back, and cell 0 matches nothing. A code taken in from m cells writes
// its letter as the piece of its first cell, and its m - 1 followers write nothing. Letters come
// out in lower case; "|_|3", which reads as "lb" and as "ue" alike, gives " LB*or*UE ".
void TranslateToNormal(Cells &cells, Pieces &pieces);
// The same, also telling where the piece of each cell ends in the pieces: pieceEnds[k] for
// k = 1 .. len, and pieceEnds[0] where the first one begins. A follower's piece is empty.
void TranslateToNormal(Cells &cells, Pieces &pieces, std::vector<std::size_t> &pieceEnds);

// The same, each step worked out by the decoder's rules as it comes, where TranslateToNormal
// looks nearly every step up in tables worked out from those rules: slower, and there to check
// that the two agree.
void TranslateToNormalByRules(Cells &cells, Pieces &pieces);

}
