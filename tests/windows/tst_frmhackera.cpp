/*
 * Tests the Hacker Alphabet window, both on its own and when opened from the main window. Before
 * each test, init builds a fresh window, shows it and waits until it is active; cleanup then
 * deletes it and checks that no window is left. window_ is a QPointer, so it turns null however
 * the window is destroyed, and the closing tests read that as proof of deletion. Expected text
 * comes from the encoder through Hacker, so the checks cover what the window shows and how it
 * behaves: layout, focus, read-only editing, tab order, ways to close and resizing.
 */
#include <support/window_test.h>

#include <windows/application.h>
#include <windows/frmhackera.h>
#include <windows/frmquorvex.h>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPointer>

using namespace quorvex;
using namespace quorvex::test;

class tst_frmhackera : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsDesigned();
    void textIsTheEncodersAlphabet();
    void lockedBoxKeepsTextButSelectsAndCopies();
    void tabMovesBetweenBoxAndOk();
    void closes_data();
    void closes();
    void resizingMovesNoControl();
    void reopensFreshAfterResize();

private:
    // Qt clears this pointer when the window is destroyed, so tests can check for deletion. It
    // also makes cleanup's delete do nothing after a test has already removed the window.
    QPointer<frmhackera> window_;
};

namespace {

// Takes the codes from the encoder itself, so the window is checked against the encoder rather
// than against fixed strings.
QString Hacker(const QString &text) { return Translate(Direction::ToHacker, text); }

}

void tst_frmhackera::initTestCase() { SetUpApplication(*qApp); }

void tst_frmhackera::init()
{
    window_ = new frmhackera;
    window_->show();
    // Focus and key-press checks need the window active, so every test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void tst_frmhackera::cleanup()
{
    delete window_;
    VerifyNoWindowLeft();
}

void tst_frmhackera::opensAsDesigned()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Hacker Alphabet"));
    QCOMPARE(window_->size(), QSize(332, 442)); // 4980 x 6630 twips
    using Layout = frmhackera::Layout;
    VerifyPlaced(window_, { Layout::lbltitle, Layout::txtha, Layout::cmdOK });
    QVERIFY(!window_->windowIcon().isNull());
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    // On opening, the text box holds the focus, not OK.
    QCOMPARE(Focused()->objectName(), QStringLiteral("txtha"));
    QCOMPARE(Find<QLabel>(window_, QStringLiteral("lbltitle"))->font().pointSizeF(), 13.5);
    auto *box = Find<TextBox>(window_, QStringLiteral("txtha"));
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// One line per letter, a to z, each the letter and the code the encoder gives it: the encoder's
// own tests hold its codes to the published alphabet.
void tst_frmhackera::textIsTheEncodersAlphabet()
{
    QString expected;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const QString lower(QChar::fromLatin1(letter));
        // For 'b' this adds " b - |3\r\n", the line that the copy check below reads back.
        expected += QLatin1Char(' ') + lower + QStringLiteral(" - ") + Hacker(lower)
            + QStringLiteral("\r\n");
    }
    QCOMPARE(TextOf(window_, QStringLiteral("txtha")), expected);
}

void tst_frmhackera::lockedBoxKeepsTextButSelectsAndCopies()
{
    const QString before = TextOf(window_, QStringLiteral("txtha"));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Typing, Delete, paste and cut are all tried on the read-only box, and none of them may
    // change its text.
    Type(QStringLiteral("xyz"));
    Press(Qt::Key_Delete);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(TextOf(window_, QStringLiteral("txtha")), before);

    // From position 0, Down moves to the second line and Shift+End selects up to its line break,
    // so the copied text is the b line without CR LF.
    Press(Qt::Key_Down);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" b - |3"));
}

void tst_frmhackera::tabMovesBetweenBoxAndOk()
{
    Press(Qt::Key_Tab);
    QCOMPARE(Focused()->objectName(), QStringLiteral("cmdOK"));
    Press(Qt::Key_Tab);
    QCOMPARE(Focused()->objectName(), QStringLiteral("txtha"));
    // Shift+Tab from the box wraps back to OK.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused()->objectName(), QStringLiteral("cmdOK"));
}

void tst_frmhackera::closes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("Enter in the box") << "txtha" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the box") << "txtha" << int(Qt::Key_Enter);
    QTest::newRow("Esc in the box") << "txtha" << int(Qt::Key_Escape);
    QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Return);
    QTest::newRow("Esc on OK") << "cmdOK" << int(Qt::Key_Escape);
    QTest::newRow("Space on OK") << "cmdOK" << int(Qt::Key_Space);
    // A key of 0 means closing through close() instead of a key press.
    QTest::newRow("close box") << "txtha" << 0;
}

void tst_frmhackera::closes()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    FocusOn(window_, focus);
    if (key)
        Press(Qt::Key(key));
    else
        window_->close();
    DeleteClosedWindows();
    // This passes only if closing led to the window's deletion, not just to hiding it.
    QVERIFY(window_.isNull());
}

void tst_frmhackera::resizingMovesNoControl()
{
    QList<QRect> before;
    for (const char *name : { "lbltitle", "txtha", "cmdOK" })
        before.append(Find(window_, QString::fromLatin1(name))->geometry());
    // Growing well past 332 x 442 must leave every control with the same position and size.
    window_->resize(600, 700);
    QList<QRect> after;
    for (const char *name : { "lbltitle", "txtha", "cmdOK" })
        after.append(Find(window_, QString::fromLatin1(name))->geometry());
    QCOMPARE(after, before);
}

// Opened from the main window, which keeps it to one copy; closing discards what was changed.
void tst_frmhackera::reopensFreshAfterResize()
{
    // The window from init is removed so that the only copy is the one the main window opens.
    delete window_;
    frmquorvex mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QAction *open = Find<QAction>(&mainWindow, QStringLiteral("mnuhelpha"));

    open->trigger();
    window_ = qobject_cast<frmhackera *>(ActiveWindowNamed(QStringLiteral("frmhackera")));
    QVERIFY(window_);
    window_->resize(600, 700);
    // Moves the cursor off position 0 before Esc closes the window, so the last check shows the
    // reopened box did not keep it.
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
    DeleteClosedWindows();
    QVERIFY(window_.isNull());

    open->trigger();
    // Triggering the item again after the close builds one new window, not a second one.
    QCOMPARE(CountWindows(QStringLiteral("frmhackera")), 1);
    window_ = qobject_cast<frmhackera *>(ActiveWindowNamed(QStringLiteral("frmhackera")));
    QVERIFY(window_);
    QCOMPARE(window_->size(), QSize(332, 442)); // 4980 x 6630 twips
    using Layout = frmhackera::Layout;
    VerifyPlaced(window_, { Layout::lbltitle, Layout::txtha, Layout::cmdOK });
    // Only the length is checked here; the full text is compared in textIsTheEncodersAlphabet.
    QCOMPARE(TextOf(window_, QStringLiteral("txtha")).size(), 231);
    QCOMPARE(Focused()->objectName(), QStringLiteral("txtha"));
    QCOMPARE(Find<TextBox>(window_, QStringLiteral("txtha"))->textCursor().position(), 0);
}

QTEST_MAIN(tst_frmhackera)
#include "tst_frmhackera.moc"
