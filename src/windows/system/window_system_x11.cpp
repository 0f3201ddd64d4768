// On X11 the window manager decides on the taskbar, from the window's _NET_WM_STATE; the
// desktop's theme decides on light or dark.
#include "window_system.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace quorvex {

namespace {

    xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
    {
        const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

}

// Qt keeps the state when it maps the window.
void KeepOffTaskbar(QWidget *window)
{
    // The offscreen platform may answer for X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != u"xcb" || !connection)
        return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), state,
        XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
}

void AskForAppMode(int, char *[]) { }

void FollowAppMode(QApplication &) { }

}
