/*
 * Checks how the program ends by running the application's real event loop with scripted steps and
 * checking exec's result and which windows remain. The two tests share data rows: each row names a
 * side window by the Ctrl shortcut that opens it and the object name it gets. In one test the exit
 * shortcut is confirmed with Yes while a side window is open. In the other the main window is
 * closed first and the side window after it. cleanup then checks that no window was left behind.
 */
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmquorvex.h>

#include <QPointer>

#include <functional>

using namespace quorvex;
using namespace quorvex::test;

// How the program ends: these tests run the application's own event loop and watch it return.
class tst_program_end : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void exitYesEndsProgramWithSideWindowOpen_data();
    void exitYesEndsProgramWithSideWindowOpen();
    void closeBoxLeavesSideWindowRunningUntilItCloses_data();
    void closeBoxLeavesSideWindowRunningUntilItCloses();

private:
    static void addSideWindowRows();
    // Opens a side window by its menu shortcut, typed in the main window's first box.
    static QWidget *openSideWindow(frmquorvex &window, int key, const QString &name);
    // Runs steps one after another inside QApplication::exec(); returns exec's result, or -1 when
    // the loop was still running a few seconds after the last step.
    static int runEventLoop(const QList<std::function<void()>> &steps);
};

void tst_program_end::initTestCase() { SetUpApplication(*qApp); }

void tst_program_end::cleanup() { VerifyNoWindowLeft(); }

void tst_program_end::addSideWindowRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    // The key is sent with Ctrl, and the name is what ActiveWindowNamed must find active
    // afterwards.
    QTest::newRow("Hacker Alphabet") << int(Qt::Key_A) << "frmhackera";
    QTest::newRow("About") << int(Qt::Key_D) << "frmAbout";
}

QWidget *tst_program_end::openSideWindow(frmquorvex &window, int key, const QString &name)
{
    FocusOn(&window, QStringLiteral("txtnormal"));
    Press(Qt::Key(key), Qt::ControlModifier);
    QWidget *side = ActiveWindowNamed(name);
    // QVERIFY cannot return from a function that returns a pointer, so a missing window aborts the
    // whole run instead.
    if (!side)
        qFatal("the side window %s did not open", qPrintable(name));
    return side;
}

int tst_program_end::runEventLoop(const QList<std::function<void()>> &steps)
{
    int next = 0;
    QTimer stepper;
    // The zero-interval timer runs at most one step per timeout, so the loop turns between steps
    // and handles what a step posted, such as a close, before the next one. After the last step it
    // keeps firing and does nothing.
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        if (next < steps.size())
            steps.at(next++)();
    });
    stepper.start(0);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // Counted from the loop's start, 10000 ms later exec returns -1, so a loop that never ends
    // still fails the test.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QApplication::exit(-1); });
    giveUp.start(10'000);
    return QApplication::exec();
}

void tst_program_end::exitYesEndsProgramWithSideWindowOpen_data() { addSideWindowRows(); }

void tst_program_end::exitYesEndsProgramWithSideWindowOpen()
{
    QFETCH(int, key);
    QFETCH(QString, name);

    frmquorvex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<QWidget> side = openSideWindow(window, key, name);
    // The side window became active when it opened. Here the main window is made active again
    // before the exit shortcut is typed into it.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ModalAnswer answer(QMessageBox::Yes);
    const int result = runEventLoop({ [&] {
        FocusOn(&window, QStringLiteral("txtnormal"));
        Press(Qt::Key_X, Qt::ControlModifier);
    } });

    QCOMPARE(result, 0);
    QVERIFY(answer.seen);
    QVERIFY(!window.isVisible());
    // The QPointer becomes null only once the closed side window is actually deleted, so deletion
    // comes before the check.
    DeleteClosedWindows();
    QVERIFY(side.isNull());
}

void tst_program_end::closeBoxLeavesSideWindowRunningUntilItCloses_data() { addSideWindowRows(); }

void tst_program_end::closeBoxLeavesSideWindowRunningUntilItCloses()
{
    QFETCH(int, key);
    QFETCH(QString, name);

    frmquorvex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<QWidget> side = openSideWindow(window, key, name);

    bool sideOpenAfterMainClosed = false;
    // A result of 0 rather than -1 means the loop ended before the give-up timer. The second step
    // reads the side window's state one tick after the main window closed.
    const int result = runEventLoop({
        [&] { QVERIFY(window.close()); },
        [&] { sideOpenAfterMainClosed = side && side->isVisible(); },
        [&] { side->close(); },
    });

    QCOMPARE(result, 0);
    QVERIFY(sideOpenAfterMainClosed);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(tst_program_end)
#include "tst_program_end.moc"
