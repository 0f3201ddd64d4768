#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>

#include <initializer_list>
#include <optional>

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

// The windows' three kinds of border.
enum class Border {
    FixedSingle, // close box and window menu, no minimize or maximize box; not resizable
    FixedDialog, // a dialog frame with a close box only, and no taskbar button; not resizable
    Sizable, // minimize, maximize and close boxes; resizable
};

// A window of the design: its objectName, caption and border, its client area in twips and, for
// a window with a stored place on the screen, where the client area stands there.
struct WindowDesign {
    const char *name;
    QStringView caption;
    Border border;
    int width;
    int height;
    std::optional<QPoint> place = std::nullopt;
};

constexpr QSize ClientSize(const WindowDesign &window)
{
    return { Pixels(window.width), Pixels(window.height) };
}

constexpr QRect Pixels(const ControlDesign &control)
{
    return { Pixels(control.left), Pixels(control.top), Pixels(control.width),
        Pixels(control.height) };
}

// Gives a window its design, once its controls are made: its name, caption, border, client size
// and place, and the order in which Tab moves the focus through its controls, the focus on the
// first. Every window is drawn in the design font that the application sets at start-up.
void ApplyDesign(
    QWidget *window, const WindowDesign &design, std::initializer_list<QWidget *> focusOrder);

// Names a control as its design does and puts it at the design's place in its parent, as the
// control is created: a window never looks its controls up by name.
void Place(QWidget *control, const ControlDesign &design);

// The windows' only typeface.
inline constexpr QStringView DesignFamily = u"MS Sans Serif";

// The design's typeface, regular, at the given size. Where it is missing the substitutes
// registered by SetUpApplication stand in at the same size.
QFont DesignFont(qreal points);

}
