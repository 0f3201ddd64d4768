// The Windows taskbar lists every visible window without an owner; an owned window it leaves off.
// The app mode is the user's choice under Settings > Personalization > Colors, which Qt's
// Windows platform reads when asked to with its darkmode option.
#include "window_system.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

namespace quorvex {

namespace {

    // Created on first use and never shown, so that it neither appears anywhere nor ties the
    // windows it owns to any window the user sees.
    HWND HiddenOwner()
    {
        static const HWND owner = CreateWindowExW(0, L"STATIC", L"Quorvex", WS_POPUP, 0, 0, 0, 0,
            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        return owner;
    }

    // Qt sets a window's owner from its transient parent each time it shows the window, just
    // before Windows sends WM_SHOWWINDOW; the owner set then is the one in force when the window
    // appears.
    class OwnedWhenShown : public QObject, public QAbstractNativeEventFilter {
    public:
        explicit OwnedWhenShown(QWidget *window)
            : QObject(window)
            , window_(window)
        {
            QCoreApplication::instance()->installNativeEventFilter(this);
        }

        ~OwnedWhenShown() override
        {
            if (QCoreApplication *app = QCoreApplication::instance())
                app->removeNativeEventFilter(this);
        }

        bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
        {
            if (eventType != "windows_generic_MSG")
                return false;
            const auto *shown = static_cast<const MSG *>(message);
            if (shown->message != WM_SHOWWINDOW || !shown->wParam
                || shown->hwnd != reinterpret_cast<HWND>(window_->internalWinId()))
                return false;
            if (const HWND owner = HiddenOwner())
                SetWindowLongPtrW(shown->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
            return false;
        }

    private:
        QWidget *window_;
    };

    // Qt's option for title bars and palette both following the app mode.
    constexpr char AppModePlatform[] = "windows:darkmode=2";
    bool askedForAppMode = false;

    // As Qt's Windows platform reads it: dark apps chosen, and no high-contrast scheme, which
    // takes precedence.
    bool DarkAppMode()
    {
        HIGHCONTRASTW contrast { sizeof contrast, 0, nullptr };
        if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
            && (contrast.dwFlags & HCF_HIGHCONTRASTON))
            return false;
        DWORD light = 1;
        DWORD size = sizeof light;
        return RegGetValueW(HKEY_CURRENT_USER,
                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size)
            == ERROR_SUCCESS
            && light == 0;
    }

    bool UserChosePlatform(int argc, char *argv[])
    {
        if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            return true;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
                return true;
        }
        return false;
    }

}

void KeepOffTaskbar(QWidget *window) { new OwnedWhenShown(window); }

void AskForAppMode(int argc, char *argv[])
{
    if (UserChosePlatform(argc, argv))
        return;
    qputenv("QT_QPA_PLATFORM", AppModePlatform);
    askedForAppMode = true;
}

void FollowAppMode(QApplication &app)
{
    // Programs the user starts from here, such as the System Information tool, get the
    // environment as it was.
    if (askedForAppMode)
        qunsetenv("QT_QPA_PLATFORM");
    // Only a palette made dark by the app mode: a high-contrast scheme keeps the native style.
    const QPalette palette = app.palette();
    const bool darkPalette = palette.color(QPalette::Window).lightness()
        < palette.color(QPalette::WindowText).lightness();
    if (darkPalette && DarkAppMode())
        app.setStyle(QStyleFactory::create(QStringLiteral("fusion")));
}

void AnswerRefusedEdits() { }

}
