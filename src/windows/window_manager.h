#pragma once

class QWidget;

namespace quorvex {

// Asks an X11 window manager to give window no taskbar button, through _NET_WM_STATE. Call it
// before the window is first shown: Qt keeps the state when it maps the window. Elsewhere it
// does nothing; on Windows platform::KeepOffTaskbar keeps the window off the taskbar.
void SkipTaskbar(QWidget *window);

}
