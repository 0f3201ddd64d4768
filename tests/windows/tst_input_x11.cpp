// Runs on a real X server (xvfb-run) with real input through it, as users give it: text dragged
// with the mouse through X11's drag and drop, and dead keys composed by Qt's X11 input method.
#include <support/main_window_test.h>

#include <QProcess>
#include <QSignalSpy>
#include <QWindow>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

class tst_input_x11 : public MainWindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void dragWithinLongLine_data();
    void dragWithinLongLine();
    void dragToTheOtherPair_data();
    void dragToTheOtherPair();
    void deadKeysComposeInInputsOnly_data();
    void deadKeysComposeInInputsOnly();
};

namespace {

// Where a document position of the box shows, in its top-level window.
QPoint InWindow(TextBox &box, int position)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    const QPoint point = box.cursorRect(cursor).center();
    return box.viewport()->mapTo(box.window(), point);
}

// The text after dragging [from, to) to `at`, copied or moved: a move within the selection
// leaves the text as it was.
QString Dragged(QString text, int from, int to, int at, bool move)
{
    const QString dragged = text.mid(from, to - from);
    if (!move)
        return text.insert(at, dragged);
    if (at > from && at < to)
        return text;
    text.remove(from, to - from);
    return text.insert(at >= to ? at - (to - from) : at, dragged);
}

// Runs xdotool with the arguments given, and the program's events meanwhile, since what xdotool
// does may start an event loop of the program's own (a drag does). Whether xdotool did it all.
bool Xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForStarted())
        return false;
    return QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 20000)
        && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Presses the left button at `from`, drags to `to` and lets go there, holding Ctrl for a copy:
// real pointer and keyboard input through the X server, as a person's.
bool DragWithMouse(QWindow *window, QPoint from, QPoint to, bool move)
{
    const auto where = [window](QPoint point) {
        const QPoint global = window->mapToGlobal(point);
        return QStringLiteral("%1 %2").arg(global.x()).arg(global.y());
    };
    const QStringList gesture
        = QStringLiteral("mousemove --sync %1 mousedown 1 sleep 0.1 mousemove %2 sleep 0.2 %3 "
                         "mousemove %4 sleep 0.1 mousemove %5 sleep 0.2 mouseup 1 %6")
              .arg(where(from), where(from + QPoint(30, 0)),
                  move ? QString() : QStringLiteral("keydown Control_L"), where(to + QPoint(0, 2)),
                  where(to), move ? QString() : QStringLiteral("keyup Control_L"))
              .split(u' ', Qt::SkipEmptyParts);
    return Xdotool(gesture);
}

}

void tst_input_x11::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb");
    MainWindowTest::initTestCase();
    // A layout with dead keys, US-International, on the X server this test has to itself. The
    // program hears of the change before any key that xdotool sends later, as the X server sends
    // events in order.
    QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"),
                 { QStringLiteral("us"), QStringLiteral("-variant"), QStringLiteral("intl") }),
        0);
}

void tst_input_x11::dragWithinLongLine_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("target"); // places before the end of the line
    for (int pair = 0; pair < 2; ++pair)
        for (const bool move : { true, false })
            for (const int target : { 0, 1, 2, 3, 5, 15 })
                QTest::addRow(
                    "%s, %s, %d before the end", Pairs[pair].input, move ? "move" : "copy", target)
                    << pair << move << target;
}

// A selection on the last line of one long wrapped line dragged with the mouse to near its end,
// where Qt 6.4's own drop crashes: it lands there, taken away where it was when moved, as one
// step that one undo takes back.
void tst_input_x11::dragWithinLongLine()
{
    QFETCH(int, pair);
    QFETCH(bool, move);
    QFETCH(int, target);

    const test::TranslationPair &p = Pairs[pair];
    TextBox &box = *this->box(p.input);
    // Two empty lines after it bring its end to the middle of the box, where a drag does not
    // scroll the box.
    const QString text = QString(2980, u'a') + QStringLiteral("bc") + QString(18, u'a')
        + QStringLiteral("\r\n\r\n");
    box.setText(text);
    box.setFocus();
    const int at = 3000 - target;
    const int from = 2980;
    const int to = 2982;
    // Scrolled to the end, with the selection in view.
    box.moveCursor(QTextCursor::End);
    Select(box, from, to);
    const QPoint start = InWindow(box, from + 1);
    const QPoint end = InWindow(box, at);
    // Within 20 pixels of its top or bottom edge a drag scrolls the box.
    for (const QPoint point : { start, end }) {
        const int y = box.viewport()->mapFrom(box.window(), point).y();
        QVERIFY2(y > 20 && y < box.viewport()->height() - 20, "the drag would scroll the box");
    }

    QVERIFY(DragWithMouse(window()->windowHandle(), start, end, move));
    QTRY_COMPARE(box.text(), Dragged(text, from, to, at, move));
    QCOMPARE(this->box(p.output)->text(), Translate(p.direction, box.text()));
    box.undo();
    QCOMPARE(box.text(), text);
}

void tst_input_x11::dragToTheOtherPair_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("move") << true;
    QTest::newRow("copy") << false;
}

// Text dragged from the first input to the second arrives there; moved, it leaves the first.
// Both pairs translate what they then hold.
void tst_input_x11::dragToTheOtherPair()
{
    QFETCH(bool, move);
    TextBox &source = *box("txtnormal");
    TextBox &target = *box("txthacker2");
    source.setText(QStringLiteral("hello world"));
    target.setText(QStringLiteral("|-|1"));
    // A selection in the box dropped on stays: only the box dragged from loses text.
    QTextCursor selected(target.document());
    selected.setPosition(3);
    selected.setPosition(4, QTextCursor::KeepAnchor);
    target.setTextCursor(selected);
    source.setFocus();
    QTextCursor selection(source.document());
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    source.setTextCursor(selection);

    QVERIFY(DragWithMouse(window()->windowHandle(), InWindow(source, 2),
        target.viewport()->mapTo(
            target.window(), target.cursorRect(QTextCursor(target.document())).center()),
        move));
    QTRY_COMPARE(target.text(), QStringLiteral("hello|-|1"));
    QCOMPARE(source.text(), move ? QStringLiteral(" world") : QStringLiteral("hello world"));
    QCOMPARE(box("txthacker")->text(), Translate(Direction::ToHacker, source.text()));
    QCOMPARE(box("txtnormal2")->text(), Translate(Direction::ToNormal, target.text()));
}

void tst_input_x11::deadKeysComposeInInputsOnly_data()
{
    QTest::addColumn<int>("pair");
    for (int pair = 0; pair < 2; ++pair)
        QTest::addRow("%s", Pairs[pair].input) << pair;
}

// A dead key and a letter, typed into a result box with a character selected there, leave it as
// it was; typed into an input box they give the accented letter, and the pair translates it.
void tst_input_x11::deadKeysComposeInInputsOnly()
{
    QFETCH(int, pair);
    const test::TranslationPair &p = Pairs[pair];
    TextBox &in = *box(p.input);
    TextBox &out = *box(p.output);
    const QString text = QString::fromUtf8(p.sample);
    in.setText(text);
    const QString written = out.text();
    const QString window = QString::number(this->window()->winId());

    const QSignalSpy strays(&out, &TextBox::strayEdit);
    out.setFocus();
    QTextCursor first(out.document());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    out.setTextCursor(first);
    // End, sent after them, shows when the keys before it have arrived: it takes the selection
    // away.
    QVERIFY(Xdotool(
        { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
            QStringLiteral("dead_acute"), QStringLiteral("e"), QStringLiteral("End") }));
    QTRY_VERIFY(!out.textCursor().hasSelection());
    QCOMPARE(out.text(), written);
    // Nor did it change for a moment, before the window put it back.
    QCOMPARE(strays.count(), 0);

    in.setFocus();
    in.moveCursor(QTextCursor::End);
    QVERIFY(Xdotool(
        { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
            QStringLiteral("dead_acute"), QStringLiteral("e"), QStringLiteral("d") }));
    QTRY_COMPARE(in.text(), text + QStringLiteral("\u00E9d"));
    QCOMPARE(out.text(), Translate(p.direction, in.text()));
}

QTEST_MAIN(tst_input_x11)
#include "tst_input_x11.moc"
