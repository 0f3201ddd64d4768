// The Windows taskbar lists every visible window without an owner; an owned window it leaves off.
#include "taskbar.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quorvex::platform {

namespace {

    // Created on first use and never shown, so that it neither appears anywhere nor ties the
    // windows it owns to any window the user sees.
    HWND HiddenOwner()
    {
        static const HWND owner = CreateWindowExA(0, "STATIC", "Quorvex", WS_POPUP, 0, 0, 0, 0,
            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return owner;
    }

}

// Qt sets a window's owner from its transient parent each time it shows the window, just before
// Windows sends WM_SHOWWINDOW; the owner set here is the one in force when the window appears.
void KeepOffTaskbar(void *nativeMessage)
{
    const auto *message = static_cast<const MSG *>(nativeMessage);
    if (message->message != WM_SHOWWINDOW || !message->wParam)
        return;
    if (const HWND owner = HiddenOwner())
        SetWindowLongPtrA(message->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

}
