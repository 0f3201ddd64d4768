#pragma once

#include "buffers.h"

namespace quorvex {

// Decodes cells 1..len into pieces. Codes are read with up to five cells of look-ahead, so the
// five cells after the text are first set to the sentinel "*", which no code contains; the slash
// codes also look one cell back, and cell 0 matches nothing. A code taken in from m cells writes
// its letter as the piece of its first cell, and its m - 1 followers write nothing. Letters come
// out in lower case; "|_|3", which reads as "lb" and as "ue" alike, gives " LB*or*UE ".
void TranslateToNormal(Cells &cells, Pieces &pieces);

// The steps of the same walk that start at positions from .. stop - 1, for a stretch of a text
// whose walk is known to start a step at from: cell from - 1 is the one before (cell 0 at the
// start of the text), and the cells up to stop + 4 are the text's, unless the text ends with the
// cells (textEnds), whose sentinels are then written. Returns where the next step starts: stop,
// or up to three cells after it.
std::size_t TranslateToNormalSteps(
    Cells &cells, std::size_t from, std::size_t stop, bool textEnds, Pieces &pieces);

// The same walk over a text that arrives in parts, resumed at position from: 1 at the start of
// the text, otherwise 2, cell 1 then being the last of what came before, which the slash codes
// look back at. Unless the text ends with these cells, the walk stops at the first step whose
// rules would read past them and returns the position where that step starts, at most five cells
// before the end: those cells and the one before them are carried over to the next part
// (Cells::carryOver). At the end of the text the sentinels are written and the walk ends as
// TranslateToNormal's does.
std::size_t ResumeTranslateToNormal(Cells &cells, std::size_t from, bool textEnds, Pieces &pieces);

}
