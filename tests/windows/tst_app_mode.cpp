// The program under Windows' app mode, started as the program starts: the user's choice of light
// or dark apps is written to the registry first, as Settings writes it.
//     tst_app_mode <AppsUseLightTheme> light|dark [Qt Test options]
// It rewrites a value of the user's registry, so it runs only in a throwaway Wine prefix, and puts
// the value back as it found it.
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmAbout.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>
#include <windows/system/window_system.h>

#include <QStyle>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvex;
using namespace quorvex::test;

namespace {

constexpr wchar_t Personalize[]
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t LightApps[] = L"AppsUseLightTheme";

std::optional<DWORD> ReadAppMode()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(
            HKEY_CURRENT_USER, Personalize, LightApps, RRF_RT_REG_DWORD, nullptr, &value, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool WriteAppMode(std::optional<DWORD> value)
{
    if (!value) {
        const LSTATUS removed = RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, LightApps);
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }
    return RegSetKeyValueW(
               HKEY_CURRENT_USER, Personalize, LightApps, REG_DWORD, &*value, sizeof *value)
        == ERROR_SUCCESS;
}

bool IsDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

}

class tst_app_mode : public QObject {
    Q_OBJECT

public:
    tst_app_mode(bool dark, const QByteArray &usersPlatform)
        : dark_(dark)
        , usersPlatform_(usersPlatform)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void paletteAndStyleFollowTheMode();
    void everyTextStandsOut();
    void platformOfTheUserStays();

private:
    bool dark_;
    QByteArray usersPlatform_; // QT_QPA_PLATFORM as the program found it
    std::vector<std::unique_ptr<QWidget>> windows_;
};

// All three windows, open as a user would have them.
void tst_app_mode::initTestCase()
{
    windows_.emplace_back(new frmquorvex);
    windows_.emplace_back(new frmhackera);
    windows_.emplace_back(new frmAbout);
    for (const auto &window : windows_) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
}

void tst_app_mode::cleanupTestCase()
{
    windows_.clear();
    DeleteClosedWindows();
}

// Dark: the platform's dark palette, drawn by Fusion. Light: Windows' own palette and style, as
// before the program followed the mode.
void tst_app_mode::paletteAndStyleFollowTheMode()
{
    const QString style = QApplication::style()->name();
    for (const auto &window : windows_) {
        QVERIFY2(IsDark(window->palette()) == dark_,
            qPrintable(window->objectName() + QStringLiteral(": window colour ")
                + window->palette().color(QPalette::Window).name()));
    }
    if (dark_)
        QCOMPARE(style, QStringLiteral("fusion"));
    else
        QCOMPARE(style, QStringLiteral("windowsvista"));
}

void tst_app_mode::everyTextStandsOut()
{
    QList<QWidget *> windows;
    for (const auto &window : windows_)
        windows.append(window.get());
    VerifyTextStandsOut(windows);
}

// The user's own choice reaches Qt and the programs started from here unchanged; without one, the
// program's choice is not passed on to them.
void tst_app_mode::platformOfTheUserStays()
{
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), usersPlatform_);
}

int main(int argc, char *argv[])
{
    const char *throwaway = std::getenv("QUORVEX_THROWAWAY_REGISTRY");
    if (argc < 3 || !throwaway || std::strcmp(throwaway, "1") != 0) {
        std::fputs("usage: tst_app_mode <AppsUseLightTheme> light|dark, in a throwaway Wine "
                   "prefix (scripts/windows-tests.sh)\n",
            stderr);
        return 2;
    }
    const std::optional<DWORD> found = ReadAppMode();
    if (!WriteAppMode(DWORD(std::atoi(argv[1])))) {
        std::fputs("tst_app_mode: cannot write the app mode\n", stderr);
        return 2;
    }
    const bool dark = std::strcmp(argv[2], "dark") == 0;
    // The program's own arguments go; Qt Test's options stay.
    std::vector<char *> arguments { argv[0] };
    arguments.insert(arguments.end(), argv + 3, argv + argc);
    int count = int(arguments.size());

    int result = 0;
    {
        const QByteArray usersPlatform = qgetenv("QT_QPA_PLATFORM");
        AskForAppMode(count, arguments.data());
        QApplication app(count, arguments.data());
        SetUpApplication(app);
        tst_app_mode test(dark, usersPlatform);
        result = QTest::qExec(&test, count, arguments.data());
    }
    WriteAppMode(found);
    return result;
}

#include "tst_app_mode.moc"
