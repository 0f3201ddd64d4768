#include "window_test.h"

#include "windows/application.h"
#include "windows/frmquorvex.h"
#include "windows/qt_text.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <memory>
#include <random>

using namespace quorvex;
using namespace quorvex::test;

// Live translation edit by edit: after every edit, whatever made it, the output box holds
// exactly the translation of the whole input, and both boxes hold their text exactly.
class tst_frmquorvex_edits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void randomEditsKeepTheWholeTranslation_data();
    void randomEditsKeepTheWholeTranslation();
    void pastedLineBreaksStayExact_data();
    void pastedLineBreaksStayExact();
    void typedLineBreaksAreCrLf_data();
    void typedLineBreaksAreCrLf();
    void copyGivesExactlyTheSelectedResult();
    void outputKeepsScrollAndSelectionWhenEditedElsewhere();

private:
    QWidget *window() const { return window_.get(); }
    TextBox *box(const QString &name) const { return Find<TextBox>(window(), name); }

    std::unique_ptr<frmquorvex> window_;
};

namespace {

// Random texts dense with codes, line breaks of every kind and surrogates, whole and halved.
class TextMaker {
public:
    explicit TextMaker(unsigned seed)
        : random_(seed)
    {
    }

    qsizetype pick(qsizetype below)
    {
        return std::uniform_int_distribution<qsizetype>(0, below - 1)(random_);
    }

    QString piece(Direction direction)
    {
        static const char16_t *const odd[] = { u"\r\n", u"\r", u"\n", u"\u2028", u"\u2029",
            u"\U0001F600", u"\xD83D", u"*", u" ", u"\\", u"/", u"|", u"x" };
        if (pick(4) == 0)
            return QString::fromUtf16(odd[pick(std::size(odd))]);
        QString letters;
        for (qsizetype n = 1 + pick(3); n > 0; --n)
            letters += QChar(char16_t(u'a' + pick(26)));
        if (direction == Direction::ToHacker)
            return letters;
        const QString codes = Translate(Direction::ToHacker, letters);
        const qsizetype from = pick(codes.size());
        return pick(2) == 0 ? codes : codes.mid(from, 1 + pick(codes.size() - from));
    }

    QString text(Direction direction, qsizetype size)
    {
        QString text;
        while (text.size() < size)
            text += piece(direction);
        return text;
    }

    // What a person can type with keys alone: no line breaks, no surrogate halves.
    QString typed(Direction direction)
    {
        QString text = piece(direction);
        text.removeIf([](QChar c) {
            return c.isSurrogate() || c == u'\r' || c == u'\n' || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator;
        });
        return text.isEmpty() ? QStringLiteral("k") : text;
    }

private:
    std::mt19937 random_;
};

// A place in the box's document: either end, beside a line break or a surrogate, or anywhere.
int DocumentPlace(TextMaker &maker, const TextBox &box)
{
    const QString raw = box.document()->toRawText();
    QList<int> marked;
    for (int k = 0; k < raw.size(); ++k)
        if (raw[k] == QChar::ParagraphSeparator || raw[k] == QChar::LineSeparator
            || raw[k].isSurrogate())
            marked << k << k + 1;
    switch (maker.pick(4)) {
    case 0:
        return maker.pick(2) == 0 ? 0 : int(raw.size());
    case 1:
        if (!marked.isEmpty())
            return marked[maker.pick(marked.size())];
        [[fallthrough]];
    default:
        return int(maker.pick(raw.size() + 1));
    }
}

void Select(TextBox &box, int from, int to)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

}

void tst_frmquorvex_edits::initTestCase() { SetUpApplication(*qApp); }

void tst_frmquorvex_edits::init()
{
    window_ = std::make_unique<frmquorvex>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void tst_frmquorvex_edits::cleanup()
{
    window_.reset();
    DeleteClosedWindows();
}

void tst_frmquorvex_edits::randomEditsKeepTheWholeTranslation_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<Direction>("direction");
    for (unsigned seed = 1; seed <= 5; ++seed) {
        QTest::addRow("pair 1, seed %u", seed)
            << QStringLiteral("txtnormal") << QStringLiteral("txthacker")
            << QStringLiteral("cmdclear1") << Direction::ToHacker;
        QTest::addRow("pair 2, seed %u", seed)
            << QStringLiteral("txthacker2") << QStringLiteral("txtnormal2")
            << QStringLiteral("cmdclear2") << Direction::ToNormal;
    }
}

// Whether after is before with one span replaced by inserted.
bool ReplacedSpan(const QString &before, const QString &after, const QString &inserted)
{
    const qsizetype kept = after.size() - inserted.size();
    if (kept < 0 || kept > before.size())
        return false;
    const qsizetype common
        = std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first
        - before.begin();
    for (qsizetype at = 0; at <= std::min(common, kept); ++at) {
        if (QStringView(after).mid(at, inserted.size()) == inserted
            && QStringView(after).right(kept - at) == QStringView(before).right(kept - at))
            return true;
    }
    return false;
}

// Typing, deleting, replacing a selection, pasting, undo, redo and Clear, at random places of a
// random text. A paste must arrive exactly; undo and redo must bring back a text the box held
// before.
void tst_frmquorvex_edits::randomEditsKeepTheWholeTranslation()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, clear);
    QFETCH(Direction, direction);

    const QByteArray tag = QTest::currentDataTag();
    TextMaker maker(unsigned(tag.mid(tag.lastIndexOf(" ") + 1).toUInt())
        + (direction == Direction::ToHacker ? 0 : 100));
    TextBox &in = *box(input);
    FocusOn(window(), input);
    QStringList seen { QString() };
    for (int step = 0; step < 150; ++step) {
        const QString before = in.text();
        const int place = DocumentPlace(maker, in);
        const int other = maker.pick(2) == 0 ? place : DocumentPlace(maker, in);
        QString what;
        switch (maker.pick(9)) {
        case 0:
            what = QStringLiteral("type");
            Select(in, other, place);
            Type(maker.typed(direction));
            break;
        case 1:
            what = QStringLiteral("delete");
            Select(in, place, place);
            Press(maker.pick(2) == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case 2:
            what = QStringLiteral("Enter");
            Select(in, other, place);
            Press(Qt::Key_Return);
            QVERIFY(ReplacedSpan(before, in.text(), QStringLiteral("\r\n")));
            break;
        case 3:
        case 4: {
            what = QStringLiteral("paste");
            const QString pasted
                = maker.text(direction, 1 + maker.pick(maker.pick(5) == 0 ? 2500 : 12));
            QApplication::clipboard()->setText(pasted);
            Select(in, other, place);
            Press(Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(ReplacedSpan(before, in.text(), pasted), "the paste did not arrive exactly");
            break;
        }
        case 5:
        case 6:
            what = QStringLiteral("undo");
            Press(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(seen.contains(in.text()), "undo gave a text the box never held");
            break;
        case 7:
            what = QStringLiteral("redo");
            Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(seen.contains(in.text()), "redo gave a text the box never held");
            break;
        default:
            what = QStringLiteral("Clear");
            if (maker.pick(3) == 0)
                QTest::mouseClick(Find(window(), clear), Qt::LeftButton);
            FocusOn(window(), input);
            break;
        }
        seen << in.text();
        QVERIFY2(box(output)->text() == Translate(direction, in.text()),
            qPrintable(QStringLiteral("step %1 (%2): not the whole text's translation")
                           .arg(step)
                           .arg(what)));
    }
}

void tst_frmquorvex_edits::pastedLineBreaksStayExact_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<Direction>("direction");
    const std::pair<const char *, QString> breaks[]
        = { { "CR", QStringLiteral("\r") }, { "LF", QStringLiteral("\n") },
              { "U+2028", QStringLiteral("\u2028") }, { "U+2029", QStringLiteral("\u2029") },
              { "CR LF", QStringLiteral("\r\n") }, { "CR CR LF LF", QStringLiteral("\r\r\n\n") } };
    for (const auto &[name, lineBreak] : breaks) {
        QTest::addRow("pair 1, %s", name)
            << QStringLiteral("txtnormal") << QStringLiteral("txthacker")
            << QStringLiteral("a") + lineBreak + QStringLiteral("b") << Direction::ToHacker;
        QTest::addRow("pair 2, %s", name)
            << QStringLiteral("txthacker2") << QStringLiteral("txtnormal2")
            << QStringLiteral("@") + lineBreak + QStringLiteral("|3") << Direction::ToNormal;
    }
}

// A line break pasted stays that character in the text translated, also through undo and redo.
void tst_frmquorvex_edits::pastedLineBreaksStayExact()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, pasted);
    QFETCH(Direction, direction);

    QApplication::clipboard()->setText(pasted);
    FocusOn(window(), input);
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box(input)->text(), pasted);
    QCOMPARE(box(output)->text(), Translate(direction, pasted));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box(input)->text(), QString());
    QCOMPARE(box(output)->text(), QString());
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box(input)->text(), pasted);
    QCOMPARE(box(output)->text(), Translate(direction, pasted));
}

void tst_frmquorvex_edits::typedLineBreaksAreCrLf_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

// Whatever line break the line typed on ends in, a typed one is CR LF.
void tst_frmquorvex_edits::typedLineBreaksAreCrLf()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    FocusOn(window(), QStringLiteral("txtnormal"));
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    Type(QStringLiteral("b"));
    QCOMPARE(box(QStringLiteral("txtnormal"))->text(), QStringLiteral("x\ny\r\nb"));
    QCOMPARE(box(QStringLiteral("txthacker"))->text(),
        Translate(Direction::ToHacker, QStringLiteral("x\ny\r\nb")));
}

// Copying from a result box puts exactly the selected part of the result on the clipboard.
void tst_frmquorvex_edits::copyGivesExactlyTheSelectedResult()
{
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\rc"));
    FocusOn(window(), QStringLiteral("txtnormal"));
    Press(Qt::Key_V, Qt::ControlModifier);
    TextBox *result = box(QStringLiteral("txthacker"));
    const QString translated = Translate(Direction::ToHacker, QStringLiteral("a\r\nb\rc"));
    QCOMPARE(result->text(), translated);

    FocusOn(window(), QStringLiteral("txthacker"));
    result->selectAll();
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), translated);

    // From the middle of the first line to the middle of the last.
    Select(*result, 1, result->document()->characterCount() - 3);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), translated.mid(1, translated.size() - 3));
}

// An edit of the output box far from where its user scrolled and selected leaves both alone.
void tst_frmquorvex_edits::outputKeepsScrollAndSelectionWhenEditedElsewhere()
{
    QString lines;
    for (int k = 0; k < 300; ++k)
        lines += QStringLiteral("line %1\r\n").arg(k);
    QApplication::clipboard()->setText(lines);
    FocusOn(window(), QStringLiteral("txtnormal"));
    Press(Qt::Key_V, Qt::ControlModifier);

    TextBox *result = box(QStringLiteral("txthacker"));
    const int middle = result->document()->characterCount() / 2;
    Select(*result, middle, middle + 10);
    const QString selected = result->textCursor().selectedText();
    QScrollBar *scroll = result->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    QVERIFY(scrolled > 0);

    Type(QStringLiteral("z"));
    Press(Qt::Key_Home, Qt::ControlModifier);
    Type(QStringLiteral("y"));
    QCOMPARE(result->text(),
        Translate(Direction::ToHacker, QStringLiteral("y") + lines + QStringLiteral("z")));
    QCOMPARE(scroll->value(), scrolled);
    QCOMPARE(result->textCursor().selectedText(), selected);
}

QTEST_MAIN(tst_frmquorvex_edits)
#include "tst_frmquorvex_edits.moc"
