#include "window_test.h"

#include "windows/application.h"
#include "windows/frmhackera.h"
#include "windows/frmquorvex.h"

#include "windows/qt_text.h"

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
    void textIsTheAlphabet();
    void eachLineShowsTheEncodersCode_data();
    void eachLineShowsTheEncodersCode();
    void lockedBoxKeepsTextButSelectsAndCopies();
    void tabMovesBetweenBoxAndOk();
    void closes_data();
    void closes();
    void resizingMovesNoControl();
    void reopensFreshAfterResize();

private:
    QPointer<frmhackera> window_;
};

namespace {

// The reference card as the user must see it, one line per letter.
const QStringList AlphabetLines {
    " a - @",
    " b - |3",
    " c - (",
    " d - |)",
    " e - 3",
    " f - |#",
    " g - 9",
    " h - |-|",
    " i - 1",
    " j - _/",
    " k - |<",
    " l - |_",
    " m - /\\/\\",
    " n - /\\/",
    " o - ()",
    " p - |>",
    " q - 6",
    " r - |?",
    " s - $",
    " t - 7",
    " u - |_|",
    " v - \\/",
    " w - \\/\\/",
    " x - ><",
    " y - j",
    " z - 2",
};

QString Hacker(const QString &text) { return Translate(Direction::ToHacker, text); }

}

void tst_frmhackera::initTestCase() { SetUpApplication(*qApp); }

void tst_frmhackera::init()
{
    window_ = new frmhackera;
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void tst_frmhackera::cleanup()
{
    delete window_;
    DeleteClosedWindows();
    QCOMPARE(QApplication::topLevelWidgets(), QList<QWidget *>());
}

void tst_frmhackera::opensAsDesigned()
{
    QCOMPARE(window_->windowTitle(), "Hacker Alphabet");
    QCOMPARE(window_->size(), frmhackera::Client);
    QVERIFY(!window_->windowIcon().isNull());
    QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(Focused()->objectName(), "txtha");
    QCOMPARE(Find<QLabel>(window_, "lbltitle")->font().pointSizeF(), 13.5);
    auto *box = Find<TextBox>(window_, "txtha");
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void tst_frmhackera::textIsTheAlphabet()
{
    const QString text = TextOf(window_, "txtha");
    QCOMPARE(text.size(), 231);
    QCOMPARE(text, AlphabetLines.join("\r\n") + "\r\n");
}

void tst_frmhackera::eachLineShowsTheEncodersCode_data()
{
    QTest::addColumn<QString>("letter");
    for (char letter = 'a'; letter <= 'z'; ++letter)
        QTest::addRow("%c", letter) << QString(QChar::fromLatin1(letter));
}

void tst_frmhackera::eachLineShowsTheEncodersCode()
{
    QFETCH(QString, letter);
    const QStringList lines = TextOf(window_, "txtha").split("\r\n");
    QCOMPARE(lines.size(), 27);
    const QString line = lines.at(letter.at(0).unicode() - 'a');
    QCOMPARE(line, " " + letter + " - " + Hacker(letter));
    QCOMPARE(line, " " + letter + " - " + Hacker(letter.toUpper()));
}

void tst_frmhackera::lockedBoxKeepsTextButSelectsAndCopies()
{
    const QString before = TextOf(window_, "txtha");
    QApplication::clipboard()->setText("pasted");
    Type("xyz");
    Press(Qt::Key_Delete);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(TextOf(window_, "txtha"), before);

    Press(Qt::Key_Down);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), " b - |3");
}

void tst_frmhackera::tabMovesBetweenBoxAndOk()
{
    Press(Qt::Key_Tab);
    QCOMPARE(Focused()->objectName(), "cmdOK");
    Press(Qt::Key_Tab);
    QCOMPARE(Focused()->objectName(), "txtha");
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused()->objectName(), "cmdOK");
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
    QVERIFY(window_.isNull());
}

void tst_frmhackera::resizingMovesNoControl()
{
    QList<QRect> before;
    for (const char *name : { "lbltitle", "txtha", "cmdOK" })
        before.append(Find(window_, name)->geometry());
    window_->resize(600, 700);
    QList<QRect> after;
    for (const char *name : { "lbltitle", "txtha", "cmdOK" })
        after.append(Find(window_, name)->geometry());
    QCOMPARE(after, before);
}

// Opened from the main window, which keeps it to one copy; closing discards what was changed.
void tst_frmhackera::reopensFreshAfterResize()
{
    delete window_;
    frmquorvex mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QAction *open = Find<QAction>(&mainWindow, "mnuhelpha");

    open->trigger();
    window_ = qobject_cast<frmhackera *>(ActiveWindowNamed("frmhackera"));
    QVERIFY(window_);
    window_->resize(600, 700);
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
    DeleteClosedWindows();
    QVERIFY(window_.isNull());

    open->trigger();
    QCOMPARE(CountWindows("frmhackera"), 1);
    window_ = qobject_cast<frmhackera *>(ActiveWindowNamed("frmhackera"));
    QVERIFY(window_);
    QCOMPARE(window_->size(), frmhackera::Client);
    QCOMPARE(TextOf(window_, "txtha").size(), 231);
    QCOMPARE(Focused()->objectName(), "txtha");
    QCOMPARE(Find<TextBox>(window_, "txtha")->textCursor().position(), 0);
}

QTEST_MAIN(tst_frmhackera)
#include "tst_frmhackera.moc"
