/*
 * Drives the main window through keys, clicks and the clipboard to check its two translating
 * pairs. Typing or pasting into txtnormal fills the read-only txthacker with hacker codes, and
 * typing codes into txthacker2 fills the read-only txtnormal2 with plain text. Each test works on
 * the fixture's window(), sets the clipboard before any paste and compares whole box texts, so
 * expected values include the spaces and CR LF breaks the translation adds. Other tests cover the
 * Clear buttons, the Ctrl shortcuts for exit and the two side windows, tab order, and the switch
 * to wrap-anywhere for long runs.
 */
#include <support/main_window_test.h>

#include <windows/application.h>
#include <windows/frmquorvex.h>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTextCursor>

#include <memory>
#include <utility>

using namespace quorvex;
using namespace quorvex::test;

class tst_frmquorvex : public MainWindowTest {
    Q_OBJECT

private slots:
    void startsEmptyWithFocusInNormalText();
    void design();

    void typingTranslatesEachKey_data();
    void typingTranslatesEachKey();
    void pasteTranslates_data();
    void pasteTranslates();
    void resultEditInsideCrLf_data();
    void resultEditInsideCrLf();
    void deletingLastCharacterEmptiesOutput_data();
    void deletingLastCharacterEmptiesOutput();
    void enterGivesCrLf_data();
    void enterGivesCrLf();
    void longUnbrokenRunsWrapAnywhere_data();
    void longUnbrokenRunsWrapAnywhere();
    void lockedBoxKeepsTextButSelectsAndCopies_data();
    void lockedBoxKeepsTextButSelectsAndCopies();

    void clearEmptiesOnlyItsPair_data();
    void clearEmptiesOnlyItsPair();
    void clearOfEmptyPairChangesNothing_data();
    void clearOfEmptyPairChangesNothing();

    void exitAnsweredNoChangesNothing();
    void menuShortcutsWinInsideBoxes_data();
    void menuShortcutsWinInsideBoxes();
    void otherEditingKeysStillWork();
    void tabCyclesInFocusOrder_data();
    void tabCyclesInFocusOrder();
    void sideWindowShownTwiceIsOne_data();
    void sideWindowShownTwiceIsOne();

private:
    void fillBothPairs();
};

namespace {

// The four text boxes in pair order; txthacker and txtnormal2 are the read-only outputs, as design
// checks.
const QStringList Boxes { QStringLiteral("txtnormal"), QStringLiteral("txthacker"),
    QStringLiteral("txthacker2"), QStringLiteral("txtnormal2") };

}

// Leaves pair 1 holding hi and |-|1 and pair 2 holding |-|1 and hi, so later checks can tell
// whether a box was cleared or changed.
void tst_frmquorvex::fillBothPairs()
{
    FocusOn(window(), QStringLiteral("txtnormal"));
    Type(QStringLiteral("hi"));
    FocusOn(window(), QStringLiteral("txthacker2"));
    Type(QStringLiteral("|-|1"));
    QCOMPARE(TextOf(window(), QStringLiteral("txthacker")), QStringLiteral("|-|1"));
    QCOMPARE(TextOf(window(), QStringLiteral("txtnormal2")), QStringLiteral("hi"));
}

void tst_frmquorvex::startsEmptyWithFocusInNormalText()
{
    QCOMPARE(window()->windowTitle(), QStringLiteral("Quorvex"));
    QVERIFY(!window()->windowIcon().isNull());
    for (const QString &box : Boxes)
        QVERIFY2(TextOf(window(), box).isEmpty(), qPrintable(box));
    QCOMPARE(Focused()->objectName(), QStringLiteral("txtnormal"));
}

void tst_frmquorvex::design()
{
    // The central widget is measured rather than the whole frame, so window() is used as a
    // QMainWindow.
    auto *main = static_cast<QMainWindow *>(window());
    QCOMPARE(main->centralWidget()->size(), QSize(518, 544)); // 7770 x 8160 twips
    using Layout = frmquorvex::Layout;
    VerifyPlaced(main->centralWidget(),
        { Layout::lbltitle, Layout::lblnormal, Layout::txtnormal, Layout::imgarrow1,
            Layout::lblhacker, Layout::txthacker, Layout::cmdclear1, Layout::lblhacker2,
            Layout::txthacker2, Layout::imgarrow2, Layout::lblnormal2, Layout::txtnormal2,
            Layout::cmdclear2, Layout::lblcopyright });
    // Equal minimum and maximum sizes fix the window's size, which fits the absence of minimize
    // and maximize buttons checked below.
    QCOMPARE(main->minimumSize(), main->maximumSize());
    const Qt::WindowFlags flags = window()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    for (const QString &box : Boxes) {
        auto *text = Find<TextBox>(window(), box);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Only the two output boxes are read-only; the two inputs take typing.
        QCOMPARE(text->isReadOnly(),
            box == QStringLiteral("txthacker") || box == QStringLiteral("txtnormal2"));
    }
    for (const char *label :
        { "lblnormal", "lblhacker", "lblhacker2", "lblnormal2", "lblcopyright" })
        QCOMPARE(Find<QLabel>(window(), QString::fromLatin1(label))->font().pointSizeF(), 12.0);
    QCOMPARE(Find<QLabel>(window(), QStringLiteral("lbltitle"))->font().pointSizeF(), 13.5);
    QCOMPARE(Find<QLabel>(window(), QStringLiteral("lbltitle"))->font().family(),
        QStringLiteral("MS Sans Serif"));
    QCOMPARE(Find<QLabel>(window(), QStringLiteral("imgarrow1"))->pixmap().size(), QSize(32, 32));
}

void tst_frmquorvex::typingTranslatesEachKey_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");

    // Each entry in shown is the whole output after the matching key, so a row traces the
    // translation one character at a time; keys and shown must be the same length.
    QTest::newRow("h then i") << "txtnormal"
                              << "txthacker" << QStringLiteral("hi")
                              << QStringList { QStringLiteral("|-|"), QStringLiteral("|-|1") };
    // Typing the space after a adds two spaces to the output, ahead of b's code.
    QTest::newRow("space doubles")
        << "txtnormal"
        << "txthacker" << QStringLiteral("a b")
        << QStringList { QStringLiteral("@"), QStringLiteral("@  "), QStringLiteral("@  |3") };
    // H gives the same code as h, and ! comes out wrapped in spaces.
    QTest::newRow("upper case") << "txtnormal"
                                << "txthacker" << QStringLiteral("Hi!")
                                << QStringList { QStringLiteral("|-|"), QStringLiteral("|-|1"),
                                       QStringLiteral("|-|1 ! ") };
    // An unfinished code is echoed as typed until it makes a letter: | and |- stay as they are,
    // and |-| becomes h.
    QTest::newRow("code grows into h") << "txthacker2"
                                       << "txtnormal2" << QStringLiteral("|-|1")
                                       << QStringList { QStringLiteral("|"), QStringLiteral("|-"),
                                              QStringLiteral("h"), QStringLiteral("hi") };
    // The reading changes as keys arrive: |_ gives l, |_| gives u, and |_|3 gives the row's last
    // text, which names two readings.
    QTest::newRow("lb or ue") << "txthacker2"
                              << "txtnormal2" << QStringLiteral("|_|3")
                              << QStringList { QStringLiteral("|"), QStringLiteral("l"),
                                     QStringLiteral("u"), QStringLiteral(" LB*or*UE ") };
}

void tst_frmquorvex::typingTranslatesEachKey()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);

    FocusOn(window(), input);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        Type(keys.at(k));
        QCOMPARE(TextOf(window(), output), shown.at(k));
    }
}

void tst_frmquorvex::pasteTranslates_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("translated");

    QTest::newRow("codes into pair 2") << "txthacker2"
                                       << "txtnormal2"
                                       << "|-|1"
                                       << "hi";
    // The space between the words becomes two spaces; the doubled backslashes are C++ escapes, and
    // the result holds single ones.
    QTest::newRow("sentence into pair 1") << "txtnormal"
                                          << "txthacker"
                                          << "hello world"
                                          << "|-|3|_|_()  \\/\\/()|?|_|)";
    // The no-break space is kept and comes through wrapped in spaces, like ! does when typed.
    QTest::newRow("no-break space kept") << "txtnormal"
                                         << "txthacker"
                                         << "a\u00a0b"
                                         << "@ \u00a0 |3";
}

void tst_frmquorvex::pasteTranslates()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, pasted);
    QFETCH(QString, translated);

    QApplication::clipboard()->setText(pasted);
    FocusOn(window(), input);
    // The paste goes through the same translation as typing.
    Press(Qt::Key_V, Qt::ControlModifier);
    // The input shows the clipboard text unchanged; only its partner holds the translation.
    QCOMPARE(TextOf(window(), input), pasted);
    QCOMPARE(TextOf(window(), output), translated);
}

void tst_frmquorvex::resultEditInsideCrLf_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("translated");

    // "a\r\nx" becomes "b\nx": the result loses "a\r", up to the middle of its line break.
    QTest::newRow("ends between CR and LF") << "@\r\nx" << 0 << 2 << "|3\n"
                                            << "b\nx";
    // "a\r\nx" becomes "a\ra\nx": the result gains "a" in the middle of its line break.
    QTest::newRow("starts between CR and LF") << "@\r\nx" << 1 << 2 << "\r@\n"
                                              << "a\ra\nx";
}

// An input edit whose translation changes the result from the middle of a CR LF there, which the
// result box holds as one line break: the result is still exactly the translation.
void tst_frmquorvex::resultEditInsideCrLf()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, pasted);
    QFETCH(QString, translated);

    const QString input = QStringLiteral("txthacker2");
    // Pastes the starting codes first, so the selection below is made in known text.
    QApplication::clipboard()->setText(before);
    FocusOn(window(), input);
    Press(Qt::Key_V, Qt::ControlModifier);
    auto *box = Find<TextBox>(window(), input);
    QTextCursor selection = box->textCursor();
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(selection);
    QApplication::clipboard()->setText(pasted);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(TextOf(window(), QStringLiteral("txtnormal2")), translated);
}

void tst_frmquorvex::deletingLastCharacterEmptiesOutput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("pair 1") << "txtnormal"
                            << "txthacker";
    QTest::newRow("pair 2") << "txthacker2"
                            << "txtnormal2";
}

void tst_frmquorvex::deletingLastCharacterEmptiesOutput()
{
    QFETCH(QString, input);
    QFETCH(QString, output);

    FocusOn(window(), input);
    // A single letter makes sure the output is filled before Backspace empties the input.
    Type(QStringLiteral("j"));
    QVERIFY(!TextOf(window(), output).isEmpty());
    Press(Qt::Key_Backspace);
    QCOMPARE(TextOf(window(), input), QString());
    // Empty input gives empty output, with no leftover space or code.
    QCOMPARE(TextOf(window(), output), QString());
}

void tst_frmquorvex::enterGivesCrLf_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<QString>("translated");

    // Each of the two line-break characters is wrapped in spaces on its own.
    QTest::newRow("pair 1") << "txtnormal"
                            << "txthacker"
                            << "a"
                            << "b"
                            << "@ \r  \n |3";
    // Codes typed with Enter between them come back as two letters, with the CR LF passed through
    // as it is.
    QTest::newRow("pair 2") << "txthacker2"
                            << "txtnormal2"
                            << "@"
                            << "|3"
                            << "a\r\nb";
}

void tst_frmquorvex::enterGivesCrLf()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    QFETCH(QString, translated);

    FocusOn(window(), input);
    Type(firstLine);
    Press(Qt::Key_Return);
    Type(secondLine);
    // Enter puts CR LF into the input box itself, not a lone LF.
    QCOMPARE(TextOf(window(), input), firstLine + QStringLiteral("\r\n") + secondLine);
    QCOMPARE(TextOf(window(), output), translated);
}

void tst_frmquorvex::longUnbrokenRunsWrapAnywhere_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("wrapsAnywhere");

    // 400 repeats give 2000 characters of short words, so the text is long but has places to
    // break.
    const QString words = QString(QStringLiteral("word ")).repeated(400);
    QTest::newRow("ordinary words") << words << false;
    // The 1000 and 1001 rows sit on each side of the longest unbroken run that still keeps word
    // wrap.
    QTest::newRow("run of 1000") << QString(1000, QLatin1Char('x')) << false;
    QTest::newRow("run of 1001") << QString(1001, QLatin1Char('x')) << true;
    // A single long run anywhere in the text switches the whole box.
    QTest::newRow("run among words") << words + QString(5000, QLatin1Char('x')) + words << true;
}

// Text that can wrap at words does; a run too long for that wraps anywhere, in the input box and
// in its output alike, and Clear brings word wrap back.
void tst_frmquorvex::longUnbrokenRunsWrapAnywhere()
{
    QFETCH(QString, pasted);
    QFETCH(bool, wrapsAnywhere);

    const auto expected
        = wrapsAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    QApplication::clipboard()->setText(pasted);
    FocusOn(window(), QStringLiteral("txthacker2"));
    Press(Qt::Key_V, Qt::ControlModifier);
    // The output box follows the mode of its input box.
    QCOMPARE(Find<TextBox>(window(), QStringLiteral("txthacker2"))->wordWrapMode(), expected);
    QCOMPARE(Find<TextBox>(window(), QStringLiteral("txtnormal2"))->wordWrapMode(), expected);

    QTest::mouseClick(Find(window(), QStringLiteral("cmdclear2")), Qt::LeftButton);
    for (const char *box : { "txthacker2", "txtnormal2" })
        QCOMPARE(Find<TextBox>(window(), QString::fromLatin1(box))->wordWrapMode(),
            QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void tst_frmquorvex::lockedBoxKeepsTextButSelectsAndCopies_data()
{
    QTest::addColumn<QString>("locked");
    QTest::newRow("txthacker") << "txthacker";
    QTest::newRow("txtnormal2") << "txtnormal2";
}

void tst_frmquorvex::lockedBoxKeepsTextButSelectsAndCopies()
{
    QFETCH(QString, locked);

    // Filling first gives the read-only box text that its edits could damage.
    fillBothPairs();
    const QString before = TextOf(window(), locked);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    FocusOn(window(), locked);
    // Every editing key, Enter included, is tried at both ends of the read-only box; both the text
    // and the focus must stay.
    Press(Qt::Key_End);
    Type(QStringLiteral("xyz"));
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Return);
    QCOMPARE(TextOf(window(), locked), before);
    QCOMPARE(Focused()->objectName(), locked);

    // Selection still works: two Shift+Right from Home select the first two characters, such as |-
    // in txthacker or hi in txtnormal2.
    Press(Qt::Key_Home);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Find<TextBox>(window(), locked)->textCursor().selectedText(), before.left(2));
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), before.left(2));
}

void tst_frmquorvex::clearEmptiesOnlyItsPair_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key"); // pressed with the focus on the button; 0 for a click
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QStringList>("kept");

    const QStringList pair1 { QStringLiteral("txtnormal"), QStringLiteral("txthacker") };
    const QStringList pair2 { QStringLiteral("txthacker2"), QStringLiteral("txtnormal2") };
    // Each button gets four rows, one for each way of pressing it, which makes eight rows in all.
    const std::pair<const char *, int> presses[] = { { "click", 0 }, { "Space", Qt::Key_Space },
        { "Enter", Qt::Key_Return }, { "keypad Enter", Qt::Key_Enter } };
    for (const auto &[how, key] : presses) {
        QTest::addRow("cmdclear1 %s", how) << "cmdclear1" << key << pair1 << pair2;
        QTest::addRow("cmdclear2 %s", how) << "cmdclear2" << key << pair2 << pair1;
    }
}

void tst_frmquorvex::clearEmptiesOnlyItsPair()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QStringList, emptied);
    QFETCH(QStringList, kept);

    fillBothPairs();
    // A snapshot of all four boxes after filling, used to check that the other pair is kept.
    QMap<QString, QString> before;
    for (const QString &box : Boxes)
        before[box] = TextOf(window(), box);

    if (key == 0) {
        // A key of 0 means a mouse click, which does not need the focus on the button.
        QTest::mouseClick(Find(window(), button), Qt::LeftButton);
    } else {
        FocusOn(window(), button);
        // Keypad Enter is sent with the keypad modifier, as a real keypad press carries it.
        Press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    for (const QString &box : emptied)
        QVERIFY2(TextOf(window(), box).isEmpty(), qPrintable(box));
    for (const QString &box : kept)
        QCOMPARE(TextOf(window(), box), before[box]);
}

void tst_frmquorvex::clearOfEmptyPairChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("cmdclear1") << "cmdclear1";
    QTest::newRow("cmdclear2") << "cmdclear2";
}

void tst_frmquorvex::clearOfEmptyPairChangesNothing()
{
    QFETCH(QString, button);

    // Two clicks on a pair that is already empty must leave every box empty.
    QTest::mouseClick(Find(window(), button), Qt::LeftButton);
    QTest::mouseClick(Find(window(), button), Qt::LeftButton);
    for (const QString &box : Boxes)
        QVERIFY2(TextOf(window(), box).isEmpty(), qPrintable(box));
}

void tst_frmquorvex::exitAnsweredNoChangesNothing()
{
    fillBothPairs();
    QMap<QString, QString> before;
    for (const QString &box : Boxes)
        before[box] = TextOf(window(), box);

    // Set up before the key press that opens the exit question, so the question is answered No and
    // its details can be read from seen.
    ModalAnswer answer(QMessageBox::No);
    FocusOn(window(), QStringLiteral("txtnormal"));
    Press(Qt::Key_X, Qt::ControlModifier);

    // seen stays empty unless a message box appeared.
    QVERIFY(answer.seen);
    QCOMPARE(answer.seen->text, QStringLiteral("Are you sure you want to exit Quorvex?"));
    QCOMPARE(answer.seen->title, QStringLiteral("Exit?"));
    QCOMPARE(answer.seen->icon, QMessageBox::NoIcon);
    QCOMPARE(answer.seen->buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answer.seen->defaultButton, QMessageBox::Yes);
    VerifyCentredOn(*answer.seen, window());
    // Answering No keeps the window open and leaves every box's text unchanged.
    QVERIFY(window()->isVisible());
    for (const QString &box : Boxes)
        QCOMPARE(TextOf(window(), box), before[box]);
}

void tst_frmquorvex::menuShortcutsWinInsideBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");

    // Three shortcut rows for each of the four boxes, which makes twelve rows in all.
    for (const QString &box : Boxes) {
        const QByteArray name = box.toLatin1();
        QTest::addRow("Ctrl+X in %s", name.data()) << box << int(Qt::Key_X) << "mnufileexit";
        QTest::addRow("Ctrl+A in %s", name.data()) << box << int(Qt::Key_A) << "mnuhelpha";
        QTest::addRow("Ctrl+D in %s", name.data()) << box << int(Qt::Key_D) << "mnuhelpdesc";
    }
}

void tst_frmquorvex::menuShortcutsWinInsideBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, item);

    fillBothPairs();
    const QString before = TextOf(window(), box);
    FocusOn(window(), box);
    Press(Qt::Key_End);
    // Selects the last character. In a plain text box, Ctrl+X would cut it and Ctrl+A would select
    // all, so the checks below show the menu items took these keys instead.
    Press(Qt::Key_Left, Qt::ShiftModifier);
    const QString selected = Find<TextBox>(window(), box)->textCursor().selectedText();

    // Exactly one trigger shows that the key reached the menu action.
    QSignalSpy triggered(Find<QAction>(window(), item), &QAction::triggered);
    ModalAnswer answer(QMessageBox::No);
    Press(Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(triggered.count(), 1);
    // Only the exit item brings up a question, and it is answered No so the window stays.
    QCOMPARE(answer.seen.has_value(), item == QStringLiteral("mnufileexit"));
    QCOMPARE(TextOf(window(), box), before);
    if (item != QStringLiteral("mnuhelpha"))
        QCOMPARE(Find<TextBox>(window(), box)->textCursor().selectedText(), selected);
    // Only the matching side window opens.
    QCOMPARE(
        CountWindows(QStringLiteral("frmhackera")), item == QStringLiteral("mnuhelpha") ? 1 : 0);
    QCOMPARE(
        CountWindows(QStringLiteral("frmAbout")), item == QStringLiteral("mnuhelpdesc") ? 1 : 0);
}

// The window's own shortcuts take only their three keys; a box keeps the rest.
void tst_frmquorvex::otherEditingKeysStillWork()
{
    FocusOn(window(), QStringLiteral("txtnormal"));
    Type(QStringLiteral("abc"));
    Press(Qt::Key_Home);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    Press(Qt::Key_End);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(TextOf(window(), QStringLiteral("txtnormal")), QStringLiteral("abcabc"));
    // Undo takes back the paste in the input, and the output follows, since @|3( is the code for
    // abc.
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(TextOf(window(), QStringLiteral("txtnormal")), QStringLiteral("abc"));
    QCOMPARE(TextOf(window(), QStringLiteral("txthacker")), QStringLiteral("@|3("));
}

void tst_frmquorvex::tabCyclesInFocusOrder_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("order");

    const QStringList forward { QStringLiteral("txthacker"), QStringLiteral("txtnormal2"),
        QStringLiteral("txthacker2"), QStringLiteral("cmdclear1"), QStringLiteral("cmdclear2"),
        QStringLiteral("txtnormal") };
    // backward is the forward cycle in reverse, and both end back on txtnormal.
    QStringList backward { QStringLiteral("cmdclear2"), QStringLiteral("cmdclear1"),
        QStringLiteral("txthacker2"), QStringLiteral("txtnormal2"), QStringLiteral("txthacker"),
        QStringLiteral("txtnormal") };
    QTest::newRow("Tab") << int(Qt::NoModifier) << forward;
    QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier) << backward;
}

void tst_frmquorvex::tabCyclesInFocusOrder()
{
    QFETCH(int, modifiers);
    // modifiers holds Qt::KeyboardModifiers as an int, with 0 meaning plain Tab.
    QFETCH(QStringList, order);

    QCOMPARE(Focused()->objectName(), QStringLiteral("txtnormal"));
    for (const QString &next : order) {
        // Qt reports Shift+Tab as Key_Backtab with Shift, so that is the form sent here.
        Press(modifiers ? Qt::Key_Backtab : Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Focused()->objectName(), next);
    }
    // Tab never typed into a box.
    for (const QString &box : Boxes)
        QVERIFY2(TextOf(window(), box).isEmpty(), qPrintable(box));
}

void tst_frmquorvex::sideWindowShownTwiceIsOne_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("Hacker Alphabet") << int(Qt::Key_A) << "mnuhelpha"
                                     << "frmhackera";
    QTest::newRow("About") << int(Qt::Key_D) << "mnuhelpdesc"
                           << "frmAbout";
}

void tst_frmquorvex::sideWindowShownTwiceIsOne()
{
    QFETCH(int, key);
    QFETCH(QString, item);
    QFETCH(QString, name);

    FocusOn(window(), QStringLiteral("txtnormal"));
    // The shortcut is pressed from inside a box, as a user would press it.
    Press(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(CountWindows(name), 1);
    QWidget *first = ActiveWindowNamed(name);
    QVERIFY(first);
    // A parentless, modeless window, so it does not block the main window.
    QCOMPARE(first->parent(), nullptr);
    QVERIFY(!first->isModal());
    // Marks that a fresh copy would not have, nor the About window's version line, were it built
    // again.
    first->setProperty("shownBefore", true);
    auto *version = first->findChild<QLabel *>(QStringLiteral("lblVersion"));
    if (version)
        version->setText(QStringLiteral("set by the test"));

    // The main window stays usable: it translates while the side window is open.
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    FocusOn(window(), QStringLiteral("txtnormal"));
    Type(QStringLiteral("y"));
    // y's code is j, so translating still works while the side window is open.
    QCOMPARE(TextOf(window(), QStringLiteral("txthacker")), QStringLiteral("j"));
    // Triggering the item again must bring back the same object: the count stays at 1, it becomes
    // the active window, and it keeps the marks.
    Find<QAction>(window(), item)->trigger();
    DeleteClosedWindows();
    QCOMPARE(CountWindows(name), 1);
    QCOMPARE(ActiveWindowNamed(name), first);
    QVERIFY(first->property("shownBefore").toBool());
    if (version)
        QCOMPARE(version->text(), QStringLiteral("set by the test"));
    QVERIFY(first->isVisible());
}

QTEST_MAIN(tst_frmquorvex)
#include "tst_frmquorvex.moc"
