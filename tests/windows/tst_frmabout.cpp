#include "fake_system.h"
#include "windows/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using quorvex::frmAbout;
using quorvex::test::FakeSystem;
using Action = std::function<void(frmAbout *)>; // what the user does to the window

namespace {

// What a message box showed before it was answered.
struct SeenMessage {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
};

}

class tst_frmAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void showsVersionAfterEachOpening();
    void placesControls_data();
    void placesControls();
    void showsTexts_data();
    void showsTexts();
    void isFixedDialogAtStoredPlace();
    void showsProgramIcon();
    void closes_data();
    void closes();
    void focusStartsOnOkAndTabsInOrder();
    void reportsUnavailableSystemInformation_data();
    void reportsUnavailableSystemInformation();

private:
    frmAbout *openAbout();
    void answerMessage();

    FakeSystem m_system;
    QTimer m_answerer; // polls for the next modal box while a handler waits in it
    SeenMessage m_seen;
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

// Reads the modal box once one is up and presses its OK button.
void tst_frmAbout::answerMessage()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return;
    m_answerer.stop();
    m_seen = { box->text(), box->windowTitle(), box->icon(), box->standardButtons() };
    if (auto *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

void tst_frmAbout::initTestCase()
{
    m_answerer.setInterval(10);
    connect(&m_answerer, &QTimer::timeout, this, &tst_frmAbout::answerMessage);
}

void tst_frmAbout::cleanup()
{
    m_answerer.stop();
    bool leftOpen = false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            leftOpen = true;
            window->close();
        }
    }
    m_system = FakeSystem();
    QVERIFY2(!leftOpen, "a window was left open");
}

void tst_frmAbout::showsVersionAfterEachOpening()
{
    for (int opening = 1; opening <= 2; ++opening) {
        QPointer<frmAbout> about = openAbout();
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
            QStringLiteral("Version 1.0.2"));
        about->close();
        QTRY_VERIFY(about.isNull());
    }
}

void tst_frmAbout::placesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("icon") << "picIcon" << QRect(16, 16, 36, 36);
    QTest::newRow("title") << "lblTitle" << QRect(70, 16, 259, 32);
    QTest::newRow("version") << "lblVersion" << QRect(70, 52, 259, 15);
    QTest::newRow("description") << "lblDescription" << QRect(70, 75, 259, 78);
    QTest::newRow("grey stroke") << "Line1_1" << QRect(6, 163, 371, 1);
    QTest::newRow("white stroke") << "Line1_0" << QRect(7, 164, 370, 2);
    QTest::newRow("notice") << "lblDisclaimer" << QRect(8, 176, 258, 47);
    QTest::newRow("copyright") << "lblcopyright" << QRect(8, 224, 241, 17);
    QTest::newRow("OK") << "cmdOK" << QRect(283, 175, 84, 23);
    QTest::newRow("System Info") << "cmdSysInfo" << QRect(284, 205, 83, 23);
}

void tst_frmAbout::placesControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    QPointer<frmAbout> about = openAbout();
    auto *control = about->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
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

void tst_frmAbout::isFixedDialogAtStoredPlace()
{
    QPointer<frmAbout> about = openAbout();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quorvex"));
    QCOMPARE(about->geometry(), QRect(156, 129, 382, 243));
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
    QPixmap picture(32, 32);
    picture.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(picture));

    QPointer<frmAbout> about = openAbout();
    const QImage shown = about->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(32, 32));
    QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::red));
    QCOMPARE(about->windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(Qt::red));
    about->close();
    QApplication::setWindowIcon(QIcon());
}

void tst_frmAbout::closes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Action>("act");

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

    m_seen = {};
    m_answerer.start(); // a wrong button would open the message box; answer it, and fail
    act(about);
    QTRY_VERIFY(about.isNull());
    QVERIFY(m_seen.text.isEmpty());
    QVERIFY(m_system.openedKeys.empty());
}

void tst_frmAbout::focusStartsOnOkAndTabsInOrder()
{
    QPointer<frmAbout> about = openAbout();
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdOK"));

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
}

void tst_frmAbout::reportsUnavailableSystemInformation()
{
    QFETCH(Action, ask);
    const std::vector<std::string> bothLookups {
        "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
        "SOFTWARE\\Microsoft\\Shared Tools Location",
    };

    QPointer<frmAbout> about = openAbout();
    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        m_seen = {};
        m_answerer.start();
        ask(about);
        QTRY_COMPARE(m_seen.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(m_seen.title, QStringLiteral("Quorvex"));
        QCOMPARE(m_seen.icon, QMessageBox::NoIcon);
        QCOMPARE(m_seen.buttons, QMessageBox::Ok);

        QVERIFY(!about.isNull());
        QVERIFY(about->isVisible());
        QCOMPARE(m_system.openedKeys.size(), 2 * attempt);
        QCOMPARE(
            std::vector(m_system.openedKeys.end() - 2, m_system.openedKeys.end()), bothLookups);
        QVERIFY(m_system.startAttempts.empty());
    }
    about->close();
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
