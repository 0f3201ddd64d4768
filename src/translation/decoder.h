#pragma once

#include "buffers.h"

namespace quorvex {

// Decodes cells 1..len into pieces. Codes are read with up to five cells of look-ahead, so the
// five cells after the text are first set to the sentinel "*", which no code contains; the slash
// codes also look one cell back, and cell 0 matches nothing. A code taken in from m cells writes
// its letter as the piece of its first cell, and its m - 1 followers write nothing. Letters come
// out in lower case; "|_|3", which reads as "lb" and as "ue" alike, gives " LB*or*UE ".
void TranslateToNormal(Cells &cells, Pieces &pieces);

}
