#pragma once

#include "buffers.h"

namespace quorvex {

// Decodes cells 1..len into pieces. Codes are read with up to five cells of look-ahead, so the
// five cells after the text are first set to the sentinel "*", which no code contains; the slash
// codes also look one cell back, and cell 0 matches nothing. A code taken in from m cells writes
// its letter as the piece of its first cell, and its m - 1 followers write nothing. Letters come
// out in lower case; "|_|3", which reads as "lb" and as "ue" alike, gives " LB*or*UE ".
void TranslateToNormal(Cells &cells, Pieces &pieces);

// The same walk over a text that arrives in parts, resumed at position from: 1 at the start of
// the text, otherwise 2, cell 1 then being the last of what came before, which the slash codes
// look back at. Unless the text ends with these cells, the walk stops at the first step whose
// rules would read past them and returns the position where that step starts: the cells from the
// one before it on are carried over to the next part (Cells::carryOver), at most six. At the end
// of the text the sentinels are written and the walk ends as TranslateToNormal's does.
std::size_t ResumeTranslateToNormal(Cells &cells, std::size_t from, bool textEnds, Pieces &pieces);

}
