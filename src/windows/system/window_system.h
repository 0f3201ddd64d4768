#pragma once

class QApplication;
class QWidget;

namespace quorvex {

// What the program asks of the window system beyond Qt's own means, in one place: one file for
// X11 (window_system_x11.cpp) and one for Windows (window_system_win.cpp), and on Linux the
// stand-in in front of Qt's bridge to assistive technology (accessibility_atspi.cpp).

// Keeps a framed top-level window off the taskbar without tying it to another of the program's
// windows. Call it before the window is first shown. On X11 it asks the window manager through
// the window's _NET_WM_STATE; on Windows it gives the window a hidden owner each time it is shown.
// On a platform without either (offscreen, Wayland) it does nothing.
void KeepOffTaskbar(QWidget *window);

// Before the QApplication is made: on Windows, asks Qt's platform to follow the user's app mode,
// light or dark, in the title bars and in the palette. The user's own choice of platform
// (QT_QPA_PLATFORM, or -platform among the arguments) is left as it is. Elsewhere it does nothing:
// the desktop's theme decides.
void AskForAppMode(int argc, char *argv[]);

// Once the QApplication exists: where the platform gave a dark palette, a style that draws with
// it. Windows' native style draws light controls whatever the palette. Elsewhere it does nothing.
void FollowAppMode(QApplication &app);

// Makes the platform's bridge to assistive technology answer an edit of an object that offers no
// editing (a locked box) with failure where it would report success. On Linux it stands in front
// of Qt 6.4's AT-SPI bridge, and says once on standard error when the bridge is not where it
// looks; on Windows it does nothing: UI Automation asks the accessible interfaces themselves, and
// a locked box refuses a new value there, though Qt's provider still answers SetValue with S_OK.
void AnswerRefusedEdits();

}
