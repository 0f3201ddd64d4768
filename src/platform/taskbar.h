#pragma once

namespace quorvex::platform {

// Keeps a framed top-level window off the taskbar without tying it to another of the program's
// windows. Pass it every native message of the window (Qt's nativeEvent). On Windows, as the
// window is about to be shown, it gives the window a hidden owner window of the program's own:
// Windows shows no taskbar button for an owned window. The stand-in for other systems does
// nothing, and the window manager decides.
void KeepOffTaskbar(void *nativeMessage);

}
