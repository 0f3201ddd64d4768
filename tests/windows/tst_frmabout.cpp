/*
 * Tests the About window, built around a FakeSystem that records the registry keys it opens and
 * the programs it tries to start, so no real system is touched. Each test opens its own window
 * through openAbout() and closes it; QPointer tells when a closed window has deleted itself.
 * cleanup() closes anything still visible, resets the fake system and fails the test if a window
 * was left open. Data rows carry the user's action as an Action, and ModalAnswer answers and
 * records any message box the window shows.
 */
#include <support/fake_system.h>
#include <support/window_test.h>
#include <windows/frmAbout.h>

#include <quorvex/version.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

using quorvex::frmAbout;
using quorvex::test::FakeSystem;
using namespace quorvex::test;
using Action = std::function<void(frmAbout *)>; // what the user does to the window

class tst_frmAbout : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void showsVersionAfterEachOpening();
    void twipsRoundToTheNearestPixel_data();
    void twipsRoundToTheNearestPixel();
    void placesControls();
    void showsTexts_data();
    void showsTexts();
    void showsTheTermsOfTheTermsFile();
    void isFixedDialogAtStoredPlace();
    void showsProgramIcon();
    void closes_data();
    void closes();
    void focusStartsOnOkAndTabsInOrder();
    void reportsUnavailableSystemInformation_data();
    void reportsUnavailableSystemInformation();

private:
    // Opens a new About window and waits until it is active, so key presses reach its focus.
    frmAbout *openAbout();

    // The window is built from this fake; tests read openedKeys and startAttempts back after
    // acting.
    FakeSystem m_system;
};

frmAbout *tst_frmAbout::openAbout()
{
    auto *about = new frmAbout(m_system);
    about->show();
    about->activateWindow();
    if (!QTest::qWaitForWindowActive(about))
        qWarning("the About window did not become active");
    return about;
}

// Every visible window is closed before any failure is reported, so a failing test does not leave
// windows for the next one.
void tst_frmAbout::cleanup()
{
    bool leftOpen = false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            leftOpen = true;
            window->close();
        }
    }
    // A new fake clears the keys and start attempts of the finished test.
    m_system = FakeSystem();
    QVERIFY2(!leftOpen, "a window was left open");
    VerifyNoWindowLeft();
}

void tst_frmAbout::showsVersionAfterEachOpening()
{
    // A second opening must show the same version as the first.
    for (int opening = 1; opening <= 2; ++opening) {
        QPointer<frmAbout> about = openAbout();
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
            QStringLiteral("Version ") + QString::fromLatin1(quorvex::VersionText));
        about->close();
        // Waits until the closed window has deleted itself, which nulls the QPointer.
        QTRY_VERIFY(about.isNull());
    }
}

void tst_frmAbout::twipsRoundToTheNearestPixel_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");

    // At 15 twips per pixel, halves round up: 7 twips is 0.47 px and gives 0, 8 is 0.53 px and
    // gives 1.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("under half a pixel") << 7 << 0;
    QTest::newRow("half a pixel") << 8 << 1;
    QTest::newRow("one pixel") << 15 << 1;
    // 3870 / 15 = 258 exactly.
    QTest::newRow("the notice's width") << 3870 << 258;
    // 5564 twips is 370.93 px and rounds to 371; 5549 twips is 369.93 px and rounds to 370.
    QTest::newRow("the upper stroke's length") << 5654 - 90 << 371;
    QTest::newRow("the lower stroke's length") << 5654 - 105 << 370;
}

// The About window's design is the one with lengths that are not whole pixels.
void tst_frmAbout::twipsRoundToTheNearestPixel()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(quorvex::Pixels(twips), pixels);
}

void tst_frmAbout::placesControls()
{
    QPointer<frmAbout> about = openAbout();
    using Layout = frmAbout::Layout;
    // Every control of the window's layout must stand where frmAbout::Layout places it.
    VerifyPlaced(about,
        { Layout::picIcon, Layout::lblTitle, Layout::lblVersion, Layout::lblDescription,
            Layout::Line1_1, Layout::Line1_0, Layout::lblDisclaimer, Layout::lblcopyright,
            Layout::cmdOK, Layout::cmdSysInfo });
    about->close();
}

void tst_frmAbout::showsTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("title") << "lblTitle"
                           << "Quorvex";
    QTest::newRow("description")
        << "lblDescription"
        << "This program translates text you enter into either Normal or Hacker-Style. In both "
           "pairs of text boxes type or paste your text into the top one. You may enter any type "
           "of characters but only those recognized will be translated.";
    QTest::newRow("OK") << "cmdOK"
                        << "OK";
    // The ampersand marks S as the access key, which the "access key" row below presses with Alt.
    QTest::newRow("System Info") << "cmdSysInfo"
                                 << "&System Info...";
}

void tst_frmAbout::showsTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QPointer<frmAbout> about = openAbout();
    auto *control = about->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->property("text").toString(), text);
    about->close();
}

// The terms file goes with the program, as TERMS.txt in the Windows folder and as the Debian
// package's copyright file: it holds the notice and the copyright line that the window shows.
void tst_frmAbout::showsTheTermsOfTheTermsFile()
{
    // The build supplies the terms file's path as QUORVEX_TERMS_FILE.
    QFile file(QStringLiteral(QUORVEX_TERMS_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), QUORVEX_TERMS_FILE);
    const QStringList paragraphs
        = QString::fromUtf8(file.readAll()).trimmed().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 2);

    QPointer<frmAbout> about = openAbout();
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblDisclaimer"))->text(), paragraphs[0]);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblcopyright"))->text(), paragraphs[1]);
    about->close();
}

void tst_frmAbout::isFixedDialogAtStoredPlace()
{
    QPointer<frmAbout> about = openAbout();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quorvex"));
    // 2340, 1935, 5730 x 3645 twips.
    QCOMPARE(about->geometry(), QRect(156, 129, 382, 243));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const auto flags = about->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!about->isModal());
    QVERIFY(!about->parentWidget());
    about->close();
}

void tst_frmAbout::showsProgramIcon()
{
    // A plain red application icon makes the shown picture easy to recognise at its centre pixel.
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(picture));

    QPointer<frmAbout> about = openAbout();
    const QImage shown = about->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::red));
    QCOMPARE(about->windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    about->close();
    // Clears the red icon so later tests do not inherit it.
    QApplication::setWindowIcon(QIcon());
}

void tst_frmAbout::closes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Action>("act");

    // Each key goes to whatever holds the focus when the action runs, which closes() has just set.
    const auto press = [](Qt::Key key) {
        return [key](frmAbout *) { QTest::keyClick(QApplication::focusWidget(), key); };
    };
    QTest::newRow("OK clicked") << "cmdOK" << Action([](frmAbout *about) {
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::newRow("Enter on OK") << "cmdOK" << Action(press(Qt::Key_Return));
    QTest::newRow("Esc on OK") << "cmdOK" << Action(press(Qt::Key_Escape));
    QTest::newRow("Enter on icon") << "picIcon" << Action(press(Qt::Key_Return));
    QTest::newRow("Esc on icon") << "picIcon" << Action(press(Qt::Key_Escape));
    QTest::newRow("Esc on System Info") << "cmdSysInfo" << Action(press(Qt::Key_Escape));
    // Closing through the window handle acts as the title bar's close box does.
    QTest::newRow("close box") << "cmdOK"
                               << Action([](frmAbout *about) { about->windowHandle()->close(); });
}

void tst_frmAbout::closes()
{
    QFETCH(QString, focus);
    QFETCH(Action, act);

    QPointer<frmAbout> about = openAbout();
    about->findChild<QWidget *>(focus)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    // Any message box that appears is answered with OK and recorded, so it cannot block the test.
    ModalAnswer answer(QMessageBox::Ok); // a wrong button would open the message box
    act(about);
    QTRY_VERIFY(about.isNull());
    // Closing must neither show a message box nor look up any registry key.
    QVERIFY(!answer.seen);
    QVERIFY(m_system.openedKeys.empty());
}

void tst_frmAbout::focusStartsOnOkAndTabsInOrder()
{
    QPointer<frmAbout> about = openAbout();
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));

    // Tab goes from OK to the icon, to System Info, and wraps back to OK.
    for (const char *next : { "picIcon", "cmdSysInfo", "cmdOK" }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    about->close();
}

void tst_frmAbout::reportsUnavailableSystemInformation_data()
{
    QTest::addColumn<Action>("ask");

    QTest::newRow("click") << Action([](frmAbout *about) {
        QTest::mouseClick(
            about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
    });
    QTest::newRow("access key") << Action([](frmAbout *) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    });
    QTest::newRow("Enter on System Info") << Action([](frmAbout *about) {
        about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
}

void tst_frmAbout::reportsUnavailableSystemInformation()
{
    QFETCH(Action, ask);
    // The window looks up both keys, in this order, each time system information is asked for.
    const std::vector<std::string> bothLookups {
        "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
        "SOFTWARE\\Microsoft\\Shared Tools Location",
    };

    QPointer<frmAbout> about = openAbout();
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        // The previous attempt's message box took the activation, so the window is activated again
        // before asking.
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        ModalAnswer answer(QMessageBox::Ok);
        ask(about);
        QTRY_VERIFY(answer.seen);
        QCOMPARE(
            answer.seen->text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(answer.seen->title, QStringLiteral("Quorvex"));
        QCOMPARE(answer.seen->icon, QMessageBox::NoIcon);
        QCOMPARE(answer.seen->buttons, QMessageBox::Ok);
        // The message box must be centred on the About window.
        VerifyCentredOn(*answer.seen, about);

        QVERIFY(!about.isNull());
        QVERIFY(about->isVisible());
        // Keys accumulate across attempts: 2 after the first and 4 after the second, with the
        // latest two being both lookups again.
        QCOMPARE(m_system.openedKeys.size(), 2 * attempt);
        QCOMPARE(
            std::vector(m_system.openedKeys.end() - 2, m_system.openedKeys.end()), bothLookups);
        // No attempt to start a program may follow, since neither key yields one.
        QVERIFY(m_system.startAttempts.empty());
    }
    about->close();
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
