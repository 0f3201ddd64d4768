#pragma once

#include "text_slots.h"

#include <cstddef>

namespace quorvex {

// Decodes cells 1..len into pieces 1..len. Codes are read with up to five cells of look-ahead,
// so the five cells after the text are first set to the sentinel "*", which no code contains;
// the slash codes also look one cell back, and cell 0 reads as "". A code taken in from m cells
// gives its letter in the piece of its first cell and "" in the other m - 1. Letters come out in
// lower case; "|_|3", which reads as "lb" and as "ue" alike, gives " LB*or*UE ".
void TranslateToNormal(TextSlots &cells, std::size_t len, TextSlots &pieces);

// The same, each step worked out by the decoder's rules as it comes, where TranslateToNormal
// looks steps up in tables worked out from those rules beforehand: slower, and there to check
// that the two agree.
void TranslateToNormalByRules(TextSlots &cells, std::size_t len, TextSlots &pieces);

}
