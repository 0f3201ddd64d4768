// A text box on its own, without any window of the program: it holds exactly the text it is
// given, replaces spans of that exact text, and reports each change in its positions.

#include <textbox/textbox.h>

#include <QSignalSpy>
#include <QtTest>

using quorvex::TextBox;

class tst_textbox : public QObject {
    Q_OBJECT

private slots:
    void holdsTheTextExactly_data();
    void holdsTheTextExactly();
    void replacesSpansOfTheExactText_data();
    void replacesSpansOfTheExactText();
    void reportsTypingInExactPositions();
    void lockedBoxTakesNoKeys();
};

namespace {

// Holds CR LF, a lone CR, LF, U+2029, U+2028, U+FDD0 and U+FDD1, and ends in CR LF.
QString Mixed() { return QStringLiteral("a\r\nb\rc\nd\u2029e\u2028f\uFDD0g\uFDD1h\r\n"); }

}

void tst_textbox::holdsTheTextExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("every line break") << Mixed();
    // The first CR stands alone and the second starts a pair, so breaks must not be paired
    // greedily from the left.
    QTest::newRow("CR before CR LF") << QStringLiteral("\r\r\n\n\r");
    // The emoji takes two UTF-16 units, and textSize must count both.
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600\r\n");
}

void tst_textbox::holdsTheTextExactly()
{
    QFETCH(QString, text);
    TextBox box;
    box.setText(text);
    QCOMPARE(box.text(), text);
    QCOMPARE(box.textSize(), text.size());
}

void tst_textbox::replacesSpansOfTheExactText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("added");
    QTest::newRow("insert at the start") << 0 << 0 << QStringLiteral("x");
    // In Mixed the CR sits at 1 and the LF at 2, so position 2 lies between them; replacing the LF
    // alone splits the pair.
    QTest::newRow("the LF of a CR LF pair") << 2 << 1 << QStringLiteral("x");
    QTest::newRow("from between CR and LF on") << 2 << 3 << QString();
    QTest::newRow("up to between CR and LF") << 0 << 2 << QStringLiteral("\n");
    QTest::newRow("line breaks in") << 4 << 3 << QStringLiteral("\r\u2029\r\n");
    QTest::newRow("everything") << 0 << int(Mixed().size()) << QStringLiteral("new");
    QTest::newRow("at the end") << int(Mixed().size()) << 0 << QStringLiteral("\r");
}

// Whatever the span, the text afterwards is the text before with that span replaced.
void tst_textbox::replacesSpansOfTheExactText()
{
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(QString, added);
    TextBox box;
    box.setText(Mixed());
    box.replace(position, removed, added);
    // The expected text is QString::replace applied to a fresh copy of Mixed.
    QCOMPARE(box.text(), Mixed().replace(position, removed, added));
}

void tst_textbox::reportsTypingInExactPositions()
{
    TextBox box;
    box.setText(QStringLiteral("a\r\nb"));
    QSignalSpy edited(&box, &TextBox::edited);
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_X);
    QTest::keyClick(&box, Qt::Key_Return);
    // Return goes into the exact text as CR LF here.
    QCOMPARE(box.text(), QStringLiteral("a\r\nbx\r\n"));
    QCOMPARE(edited.size(), 2);
    // Positions are exact: "a\r\nb" is four units long, so x goes in at 4, and the line break
    // after it at 5.
    QCOMPARE(edited[0], QVariantList({ qsizetype(4), qsizetype(0), QStringLiteral("x") }));
    QCOMPARE(edited[1], QVariantList({ qsizetype(5), qsizetype(0), QStringLiteral("\r\n") }));
}

void tst_textbox::lockedBoxTakesNoKeys()
{
    TextBox box;
    box.setText(QStringLiteral("kept"));
    box.lock();
    QTest::keyClick(&box, Qt::Key_X);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QStringLiteral("kept"));
    // Besides leaving the text alone, the locked box must show no stray edit.
    QVERIFY(!box.strayEdited());
}

QTEST_MAIN(tst_textbox)
#include "tst_textbox.moc"
