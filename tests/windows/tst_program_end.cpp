#include "window_test.h"

#include "windows/application.h"
#include "windows/frmquorvex.h"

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

    void exitYesEndsProgramWithAlphabetOpen();
    void closeBoxLeavesAlphabetRunningUntilItCloses();

private:
    static QWidget *openAlphabet(frmquorvex &window);
    // Runs steps one after another inside QApplication::exec(); returns exec's result, or -1 when
    // the loop was still running a few seconds after the last step.
    static int runEventLoop(const QList<std::function<void()>> &steps);
};

void tst_program_end::initTestCase() { SetUpApplication(*qApp); }

void tst_program_end::cleanup()
{
    DeleteClosedWindows();
    QCOMPARE(VisibleWindows(), QList<QWidget *>());
}

QWidget *tst_program_end::openAlphabet(frmquorvex &window)
{
    FocusOn(&window, "txtnormal");
    Press(Qt::Key_A, Qt::ControlModifier);
    QWidget *alphabet = ActiveWindowNamed("frmhackera");
    if (!alphabet)
        qFatal("the Hacker Alphabet window did not open");
    return alphabet;
}

int tst_program_end::runEventLoop(const QList<std::function<void()>> &steps)
{
    int next = 0;
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        if (next < steps.size())
            steps.at(next++)();
    });
    stepper.start(0);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QApplication::exit(-1); });
    giveUp.start(10'000);
    return QApplication::exec();
}

void tst_program_end::exitYesEndsProgramWithAlphabetOpen()
{
    frmquorvex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<QWidget> alphabet = openAlphabet(window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ModalAnswer answer(QMessageBox::Yes);
    const int result = runEventLoop({ [&] {
        FocusOn(&window, "txtnormal");
        Press(Qt::Key_X, Qt::ControlModifier);
    } });

    QCOMPARE(result, 0);
    QVERIFY(answer.seen);
    QVERIFY(!window.isVisible());
    DeleteClosedWindows();
    QVERIFY(alphabet.isNull());
}

void tst_program_end::closeBoxLeavesAlphabetRunningUntilItCloses()
{
    frmquorvex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<QWidget> alphabet = openAlphabet(window);

    bool alphabetOpenAfterMainClosed = false;
    const int result = runEventLoop({
        [&] { QVERIFY(window.close()); },
        [&] { alphabetOpenAfterMainClosed = alphabet && alphabet->isVisible(); },
        [&] { alphabet->close(); },
    });

    QCOMPARE(result, 0);
    QVERIFY(alphabetOpenAfterMainClosed);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(tst_program_end)
#include "tst_program_end.moc"
