#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QWidget;

namespace quorvex {

// The font sizes of the designs, in points: the default for boxes and buttons, the main window's
// labels, and the title label of each window.
inline constexpr qreal DefaultPoints = 8;
inline constexpr qreal LabelPoints = 12;
inline constexpr qreal TitlePoints = 13.5;

// Window designs are measured in twips: 1/1440 inch, so 15 twips make one pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;

// To the nearest pixel: a few lengths, such as the About window's rule, are not whole pixels.
constexpr int Pixels(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }

// One control of a window's design: its objectName and its place in the client area, in twips.
struct ControlDesign {
    const char *name;
    int left;
    int top;
    int width;
    int height;
};

constexpr QSize ClientSize(int widthTwips, int heightTwips)
{
    return { Pixels(widthTwips), Pixels(heightTwips) };
}

constexpr QRect Pixels(const ControlDesign &control)
{
    return { Pixels(control.left), Pixels(control.top), Pixels(control.width),
        Pixels(control.height) };
}

// Names a control as its design does and puts it at the design's place in its parent, as the
// control is created: a window never looks its controls up by name.
void Place(QWidget *control, const ControlDesign &design);

// The windows' only typeface, "MS Sans Serif", regular, at the given size. Where it is missing the
// substitutes registered by SetUpApplication stand in at the same size.
QFont DesignFont(qreal points);

}
