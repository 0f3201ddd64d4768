// The program's identity and icon, as SetUpApplication gives them to every window: the icon of
// the installed icon theme where there is one, the program's own drawing where there is none.
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/pictures.h>

#include <quorvex/identity.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using quorvex::SetUpApplication;

class tst_application : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void namesItsDesktopFile();
    void takesTheIconOfTheInstalledTheme();
    void fallsBackToItsOwnPictures();

private:
    const QStringList m_searchPaths = QIcon::themeSearchPaths();
    const QString m_themeName = QIcon::themeName();
};

namespace {

// A hicolor theme as Debian installs it, with the program's icon in it at 48 px, drawn red.
bool InstallThemeIcon(const QString &root)
{
    const QString theme = root + QStringLiteral("/hicolor");
    if (!QDir().mkpath(theme + QStringLiteral("/48x48/apps")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
    index.close();
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture.save(theme + QStringLiteral("/48x48/apps/") + QLatin1String(quorvex::AppId)
        + QStringLiteral(".png"));
}

}

void tst_application::cleanup()
{
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setThemeName(m_themeName);
    QApplication::setWindowIcon(QIcon());
    quorvex::test::VerifyNoWindowLeft();
}

void tst_application::namesItsDesktopFile()
{
    SetUpApplication(*qApp);
    QCOMPARE(QGuiApplication::desktopFileName(), QLatin1String(quorvex::AppId));
    QVERIFY(!QCoreApplication::organizationName().isEmpty());
}

void tst_application::takesTheIconOfTheInstalledTheme()
{
#ifdef _WIN32
    QSKIP("Windows has no icon themes");
#endif
    QTemporaryDir icons;
    QVERIFY(InstallThemeIcon(icons.path()));
    QIcon::setThemeSearchPaths({ icons.path() });
    // A desktop's platform names its icon theme, which falls back to hicolor, or else hicolor
    // itself; Qt's offscreen platform names none.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));

    SetUpApplication(*qApp);
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.name(), QLatin1String(quorvex::AppId));
    QCOMPARE(icon.pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
}

void tst_application::fallsBackToItsOwnPictures()
{
    QTemporaryDir noIcons;
    QIcon::setThemeSearchPaths({ noIcons.path() });

    SetUpApplication(*qApp);
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(icon.name().isEmpty());
    for (const int size : { 16, 32 })
        QCOMPARE(
            icon.pixmap(size, size).toImage(), quorvex::ProgramIcon().pixmap(size, size).toImage());
}

QTEST_MAIN(tst_application)
#include "tst_application.moc"
