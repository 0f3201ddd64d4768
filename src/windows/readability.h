#pragma once

// Text that reads well on its ground, whatever the palette.

#include <QColor>

class QLabel;

namespace quorvex {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the Web
// Content Accessibility Guidelines define it.
qreal Contrast(const QColor &a, const QColor &b);

// Black text where it reads well on the window's background; elsewhere (a dark or high-contrast
// palette) the palette's own text colour.
void UseBlackTextWhereReadable(QLabel *label);

}
