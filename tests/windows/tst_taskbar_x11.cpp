// Runs on a real X server (xvfb-run): which windows ask the window manager for no taskbar button.
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmAbout.h>
#include <windows/frmhackera.h>

#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace quorvex;
using namespace quorvex::test;

namespace {

xcb_connection_t *Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(Connection(),
        xcb_intern_atom(Connection(), 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The atoms of one of the window's atom-list properties, as the window manager reads them.
QList<xcb_atom_t> Atoms(const QWidget *window, const char *property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(Connection(),
        xcb_get_property(
            Connection(), 0, xcb_window_t(window->winId()), Atom(property), XCB_ATOM_ATOM, 0, 64),
        nullptr);
    QList<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms = QList<xcb_atom_t>(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

}

class tst_taskbar_x11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { VerifyNoWindowLeft(); }
    void aboutWindowSkipsTheTaskbar();
    void alphabetWindowKeepsItsButton();
};

void tst_taskbar_x11::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    SetUpApplication(*qApp);
}

// Set before the first show and kept when Qt maps the window; a dialog still, and owned by none
// of the program's windows.
void tst_taskbar_x11::aboutWindowSkipsTheTaskbar()
{
    auto about = std::make_unique<frmAbout>();
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    QVERIFY(Atoms(about.get(), "_NET_WM_STATE").contains(Atom("_NET_WM_STATE_SKIP_TASKBAR")));
    QVERIFY(Atoms(about.get(), "_NET_WM_WINDOW_TYPE").contains(Atom("_NET_WM_WINDOW_TYPE_DIALOG")));
    QVERIFY(!about->windowHandle()->transientParent());
}

void tst_taskbar_x11::alphabetWindowKeepsItsButton()
{
    frmhackera alphabet;
    alphabet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alphabet));
    QVERIFY(!Atoms(&alphabet, "_NET_WM_STATE").contains(Atom("_NET_WM_STATE_SKIP_TASKBAR")));
}

QTEST_MAIN(tst_taskbar_x11)
#include "tst_taskbar_x11.moc"
