#pragma once

// The controls the windows are built from, made alike in every window: labels, text boxes,
// pictures, push buttons and the etched rule, each named and placed by its design as it is created;
// and the side windows' OK button, both default and cancel.

#include "design.h"

#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace quorvex {

class TextBox;

// A label in the design font.
QLabel *NewLabel(QWidget *parent, const ControlDesign &design, QStringView text, qreal points);

// A text box.
TextBox *NewTextBox(QWidget *parent, const ControlDesign &design);

// A push button that Enter presses while it has the focus, as Space does.
QPushButton *NewButton(QWidget *parent, const ControlDesign &design, QStringView text);

// A picture side x side pixels large, drawn from the icon at the screen's pixel density, so that
// it stays sharp at any scale.
QLabel *NewPicture(QWidget *parent, const ControlDesign &design, const QIcon &icon, int side);

// One stroke of an etched rule, filled with a colour role of the palette (Dark above Light
// makes a groove), so that it stays a groove under any palette.
QWidget *NewRuleStroke(QWidget *parent, const ControlDesign &design, QPalette::ColorRole role);

// What assistive technology reads for a control: its name, where its caption does not say it
// (empty: the caption), and what it does or shows.
void Describe(QWidget *control, QStringView name, QStringView description);

// Makes ok the window's default button and its cancel button: Enter, wherever the focus is unless
// a focused button takes it, and Esc press it.
void MakeDefaultAndCancel(QWidget *window, QPushButton *ok);

// Shows a modal message box without icon that belongs to window and stands centred on it, and
// returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget *window, QStringView title, QStringView text,
    QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}
