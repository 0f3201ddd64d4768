#include <support/main_window_test.h>

#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

using namespace quorvex;
using namespace quorvex::test;

// The routes by which text reaches the boxes besides plain typing: input methods and composed
// characters, drops, pastes, keys that carry line breaks; and the locked result boxes, which
// none of them may change.
class tst_frmquorvex_routes : public MainWindowTest {
    Q_OBJECT

private slots:
    void lockedBoxTakesNoInput_data();
    void lockedBoxTakesNoInput();
    void lockedBoxAsksForNoInputMethod_data();
    void lockedBoxAsksForNoInputMethod();
    void strayChangeOfLockedBoxIsTranslatedAway_data();
    void strayChangeOfLockedBoxIsTranslatedAway();
    void everyRouteInsertsExactly_data();
    void everyRouteInsertsExactly();
    void dropsAtEveryPlaceOfLongLine_data();
    void dropsAtEveryPlaceOfLongLine();
};

void tst_frmquorvex_routes::lockedBoxTakesNoInput_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("route");
    const char *const routes[] = { "input-method commit", "commit replacing around the caret",
        "dead key composing", "key with a line break", "drop", "drop as a move", "paste",
        "middle-button paste", "cut", "Shift+Delete", "undo", "redo" };
    for (int pair = 0; pair < 2; ++pair)
        for (const char *route : routes)
            QTest::addRow("%s, %s", Pairs[pair].output, route) << pair << QString::fromUtf8(route);
}

// Whatever arrives at a locked box, its text stays what the window wrote, and the pair goes on
// translating the whole input.
void tst_frmquorvex_routes::lockedBoxTakesNoInput()
{
    QFETCH(int, pair);
    QFETCH(QString, route);
    const test::TranslationPair &p = Pairs[pair];
    TextBox &input = *box(QString::fromLatin1(p.input));
    TextBox &output = *box(QString::fromLatin1(p.output));

    FocusOn(window(), input.objectName());
    Type(QString::fromUtf8(p.sample));
    const QString written = output.text();
    QCOMPARE(written, Translate(p.direction, QString::fromUtf8(p.sample)));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QApplication::clipboard()->setText(QStringLiteral("selected"), QClipboard::Selection);

    FocusOn(window(), output.objectName());
    Select(output, 0, 1);
    if (route == u"input-method commit") {
        Commit(QStringLiteral("ZZZ"));
    } else if (route == u"commit replacing around the caret") {
        Select(output, 2, 2);
        Commit(QStringLiteral("ZZZ"), -2, 3);
    } else if (route == u"dead key composing") {
        Compose(QStringLiteral("\u00B4"));
        Commit(QStringLiteral("\u00E9"));
    } else if (route == u"key with a line break") {
        KeyWithText(QStringLiteral("\u2029"));
    } else if (route == u"drop") {
        QVERIFY(!DropAt(output, PointAt(output, 1), QStringLiteral("dropped")));
    } else if (route == u"drop as a move") {
        QVERIFY(!DropAt(output, PointAt(output, 1), QStringLiteral("dropped"), Qt::MoveAction));
    } else if (route == u"paste") {
        output.paste();
    } else if (route == u"middle-button paste") {
        QTest::mouseClick(output.viewport(), Qt::MiddleButton, {}, PointAt(output, 1));
    } else if (route == u"cut") {
        output.cut();
    } else if (route == u"Shift+Delete") {
        Press(Qt::Key_Delete, Qt::ShiftModifier);
    } else if (route == u"undo") {
        output.undo();
        Press(Qt::Key_Z, Qt::ControlModifier);
    } else {
        output.redo();
        Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Seen before the window could put back a change that got through.
    QCOMPARE(output.text(), written);
    QVERIFY(!output.strayEdited());

    FocusOn(window(), input.objectName());
    Type(QStringLiteral("d"));
    QCOMPARE(output.text(), Translate(p.direction, QString::fromUtf8(p.sample) + u'd'));
}

void tst_frmquorvex_routes::lockedBoxAsksForNoInputMethod_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("locked");
    QTest::newRow("txtnormal") << "txtnormal" << false;
    QTest::newRow("txthacker") << "txthacker" << true;
    QTest::newRow("txthacker2") << "txthacker2" << false;
    QTest::newRow("txtnormal2") << "txtnormal2" << true;
}

// The platform's input method, X11's composing of dead keys among them, serves only a control
// that asks for one: the input boxes do, the locked ones do not.
void tst_frmquorvex_routes::lockedBoxAsksForNoInputMethod()
{
    QFETCH(QString, name);
    QFETCH(bool, locked);
    FocusOn(window(), name);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(Focused(), &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), !locked);
}

void tst_frmquorvex_routes::strayChangeOfLockedBoxIsTranslatedAway_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("typeAtOnce");
    for (int pair = 0; pair < 2; ++pair) {
        QTest::addRow("%s, typing on at once", Pairs[pair].output) << pair << true;
        QTest::addRow("%s, left alone", Pairs[pair].output) << pair << false;
    }
}

// A change of a locked box that the window did not make (here straight through its document),
// even one that keeps its length, is seen at once: the next edit of the input translates the
// whole text, and left alone the box gets the whole translation back.
void tst_frmquorvex_routes::strayChangeOfLockedBoxIsTranslatedAway()
{
    QFETCH(int, pair);
    QFETCH(bool, typeAtOnce);
    const test::TranslationPair &p = Pairs[pair];
    TextBox &output = *box(QString::fromLatin1(p.output));
    FocusOn(window(), QString::fromLatin1(p.input));
    Type(QString::fromUtf8(p.sample));
    const QString written = output.text();

    QTextCursor stray(output.document());
    stray.setPosition(3, QTextCursor::KeepAnchor);
    stray.insertText(QStringLiteral("ZZZ"));
    QCOMPARE(output.text().size(), written.size());
    QVERIFY(output.strayEdited());

    QString expected = QString::fromUtf8(p.sample);
    if (typeAtOnce) {
        Type(QStringLiteral("e"));
        expected += u'e';
        QCOMPARE(output.text(), Translate(p.direction, expected));
    }
    QCoreApplication::processEvents();
    QCOMPARE(output.text(), Translate(p.direction, expected));
    QVERIFY(!output.strayEdited());
    Type(QStringLiteral("d"));
    QCOMPARE(output.text(), Translate(p.direction, expected + u'd'));
}

void tst_frmquorvex_routes::everyRouteInsertsExactly_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("inserted");
    const std::pair<const char *, QString> texts[] = {
        { "U+2028", QStringLiteral("\u2028") },
        { "U+2029", QStringLiteral("\u2029") },
        { "CR", QStringLiteral("\r") },
        { "LF", QStringLiteral("\n") },
        { "CR LF", QStringLiteral("\r\n") },
        { "ordinary", QStringLiteral("h") },
        { "every break", QStringLiteral("x\ny\rz\u2029w\r\n\u2028v") },
    };
    const char *const routes[] = { "key", "input-method commit", "drop", "paste" };
    for (int pair = 0; pair < 2; ++pair)
        for (const char *route : routes)
            for (const auto &[name, text] : texts)
                QTest::addRow("%s, %s, %s", Pairs[pair].input, route, name)
                    << pair << QString::fromUtf8(route) << text;
}

// Whatever the route, the characters given arrive as they are, after a line that ends in a lone
// CR as anywhere else; one undo takes them away and one redo brings them back.
void tst_frmquorvex_routes::everyRouteInsertsExactly()
{
    QFETCH(int, pair);
    QFETCH(QString, route);
    QFETCH(QString, inserted);
    const test::TranslationPair &p = Pairs[pair];
    TextBox &input = *box(QString::fromLatin1(p.input));
    TextBox &output = *box(QString::fromLatin1(p.output));
    const QString before = QString::fromUtf8(p.sample) + u'\r' + QString::fromUtf8(p.sample);
    // Set, not typed: the text inserted is then the only step there is to undo.
    input.setText(before);
    FocusOn(window(), input.objectName());

    // The caret at the end of the text, past the lone CR.
    const int end = input.document()->characterCount() - 1;
    if (route == u"key") {
        input.moveCursor(QTextCursor::End);
        KeyWithText(inserted);
    } else if (route == u"input-method commit") {
        input.moveCursor(QTextCursor::End);
        Commit(inserted);
    } else if (route == u"drop") {
        QVERIFY(DropAt(input, PointAt(input, end), inserted));
    } else {
        input.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(inserted);
        Press(Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(input.text(), before + inserted);
    QCOMPARE(output.text(), Translate(p.direction, before + inserted));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input.text(), before);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(input.text(), before + inserted);
    QCOMPARE(output.text(), Translate(p.direction, before + inserted));
}

void tst_frmquorvex_routes::dropsAtEveryPlaceOfLongLine_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("action");
    for (int pair = 0; pair < 2; ++pair) {
        QTest::addRow("%s, copy", Pairs[pair].input) << pair << int(Qt::CopyAction);
        // The box it comes from takes a moved text away; here it only arrives.
        QTest::addRow("%s, move from elsewhere", Pairs[pair].input) << pair << int(Qt::MoveAction);
    }
}

// A drop on one long wrapped line, at every place of its last lines, where Qt 6.4's own drop
// crashes, and at places all along it: the text arrives there exactly, and one undo takes it
// away.
void tst_frmquorvex_routes::dropsAtEveryPlaceOfLongLine()
{
    QFETCH(int, pair);
    QFETCH(int, action);
    const test::TranslationPair &p = Pairs[pair];
    TextBox &input = *box(QString::fromLatin1(p.input));
    TextBox &output = *box(QString::fromLatin1(p.output));
    const QString line(3000, u'a');
    QApplication::clipboard()->setText(line);
    FocusOn(window(), input.objectName());
    Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(input.document()->firstBlock().layout()->lineCount() > 10);

    for (int position = 0; position <= line.size();
         position += position < line.size() - 400 ? 37 : 1) {
        const QPoint point = PointAt(input, position);
        QCOMPARE(input.cursorForPosition(point).position(), position);
        QVERIFY(DropAt(input, point, QStringLiteral("x"), Qt::DropAction(action)));
        const QString dropped = QString(line).insert(position, u'x');
        QCOMPARE(input.text(), dropped);
        QCOMPARE(output.text(), Translate(p.direction, dropped));
        input.undo();
        QCOMPARE(input.text(), line);
    }
    QCOMPARE(output.text(), Translate(p.direction, line));
}

QTEST_MAIN(tst_frmquorvex_routes)
#include "tst_frmquorvex_routes.moc"
