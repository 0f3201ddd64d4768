#include <support/main_window_test.h>
#include <support/texts.h>
#include <translation/live_translation.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

using namespace quorvex;
using namespace quorvex::test;

// Live translation edit by edit: after every edit, whatever made it, the output box holds
// exactly the translation of the whole input, and both boxes hold their text exactly.
class tst_frmquorvex_edits : public MainWindowTest {
    Q_OBJECT

private slots:
    void randomEditsKeepTheWholeTranslation_data();
    void randomEditsKeepTheWholeTranslation();
    void randomEditsForAWhile();
    void pastedLineBreaksStayExact_data();
    void pastedLineBreaksStayExact();
    void deletedCharacterComesBackInOneUndo_data();
    void deletedCharacterComesBackInOneUndo();
    void typedLineBreaksAreCrLf_data();
    void typedLineBreaksAreCrLf();
    void copyGivesExactlyTheSelectedResult();
    void outputKeepsScrollAndSelectionWhenEditedElsewhere();

private:
    void editAtRandom(int pair, unsigned seed, int steps);
};

namespace {

using test::TextMaker;

QString Text(TextMaker &maker, Direction direction, std::size_t size)
{
    return ToQString(maker.text(direction, size));
}

// What a person can type with keys alone: no line breaks, no surrogate halves.
QString Typed(TextMaker &maker, Direction direction)
{
    QString text = ToQString(maker.piece(direction));
    text.removeIf([](QChar c) {
        return c.isSurrogate() || c == u'\r' || c == u'\n' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
    return text.isEmpty() ? QStringLiteral("k") : text;
}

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
            return marked[qsizetype(maker.pick(std::size_t(marked.size())))];
        [[fallthrough]];
    default:
        return int(maker.pick(std::size_t(raw.size()) + 1));
    }
}

// The document position of a position of the exact text; a CR LF pair is one separator there.
int InDocument(const QString &exact, qsizetype position)
{
    int inDocument = 0;
    for (qsizetype k = 0; k < position; ++k, ++inDocument)
        if (exact[k] == u'\r' && k + 1 < exact.size() && exact[k + 1] == u'\n')
            ++k;
    return inDocument;
}

// A place within a few characters of where the translation may cut the text into parts: near a
// multiple of the part size, or where TextMaker places edits.
int PartBoundaryPlace(TextMaker &maker, const TextBox &box)
{
    const QString exact = box.text();
    qsizetype position = 0;
    if (maker.pick(2) == 0) {
        position = qsizetype(maker.editPosition(View(exact)));
    } else {
        const std::size_t parts = std::size_t(exact.size()) / LiveTranslation::PartSize + 1;
        position = qsizetype(maker.pick(parts) * LiveTranslation::PartSize + maker.pick(9)) - 4;
    }
    return InDocument(exact, std::clamp<qsizetype>(position, 0, exact.size()));
}

}

namespace {

// `make fuzz` sets these: a seed to replay, and how long to try new seeds.
std::optional<unsigned> FuzzSeed()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("QUORVEX_FUZZ_SEED").toUInt(&ok);
    return ok ? std::optional(seed) : std::nullopt;
}

// Steps per seed and pair: a few in the test run, more when fuzzing.
int FuzzSteps()
{
    return FuzzSeed() || qEnvironmentVariableIsSet("QUORVEX_FUZZ_SECONDS") ? 400 : 150;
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

// Text carrying line breaks of every kind, as a key of some input device may send.
QString KeyText(TextMaker &maker, Direction direction)
{
    static const char16_t *const breaks[] = { u"\r", u"\n", u"\r\n", u"\u2028", u"\u2029" };
    QString text;
    for (std::size_t n = 1 + maker.pick(3); n > 0; --n)
        text += maker.pick(2) == 0 ? QString::fromUtf16(breaks[maker.pick(std::size(breaks))])
                                   : Typed(maker, direction);
    return text;
}

}

void tst_frmquorvex_edits::randomEditsKeepTheWholeTranslation_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<unsigned>("seed");
    const std::optional<unsigned> replayed = FuzzSeed();
    for (unsigned seed = replayed.value_or(1); seed <= replayed.value_or(5); ++seed) {
        QTest::addRow("pair 1, seed %u", seed) << 0 << seed;
        QTest::addRow("pair 2, seed %u", seed) << 1 << seed;
    }
}

void tst_frmquorvex_edits::randomEditsKeepTheWholeTranslation()
{
    QFETCH(int, pair);
    QFETCH(unsigned, seed);
    editAtRandom(pair, seed, FuzzSteps());
}

// The same edits from new seeds, for QUORVEX_FUZZ_SECONDS; a failure names its seed.
void tst_frmquorvex_edits::randomEditsForAWhile()
{
    if (!qEnvironmentVariableIsSet("QUORVEX_FUZZ_SECONDS"))
        QSKIP("runs under make fuzz");
    const qint64 seconds = qEnvironmentVariableIntValue("QUORVEX_FUZZ_SECONDS");
    QElapsedTimer clock;
    clock.start();
    unsigned seed = QRandomGenerator::system()->bounded(1u << 30);
    long long steps = 0;
    int seeds = 0;
    for (; clock.elapsed() < seconds * 1000; ++seed, ++seeds) {
        for (int pair = 0; pair < 2; ++pair) {
            cleanup();
            init();
            editAtRandom(pair, seed, FuzzSteps());
            if (QTest::currentTestFailed()) {
                qWarning("window fuzz: seed %u failed; replay it with make fuzz FUZZ_SEED=%u", seed,
                    seed);
                return;
            }
            steps += FuzzSteps();
        }
    }
    std::fprintf(stderr, "window fuzz: %d seeds, %lld steps, all clean, in %lld s\n", seeds, steps,
        clock.elapsed() / 1000);
}

namespace {

// One step of the random edits: the pair's boxes, the maker of its texts, and where it edits.
struct EditStep {
    TextMaker &maker;
    Direction direction;
    QWidget *window;
    const test::TranslationPair &pair;
    TextBox &in;
    TextBox &out;
    QSet<QString> &seen; // every text the input has held
    int place; // where the step edits, in the input's document
    int other; // the other end of the span it replaces: place itself, or elsewhere
    std::optional<QString> arrives = std::nullopt; // what must arrive exactly, replacing one span
};

// Ctrl+Z or Ctrl+Shift+Z in the input: whether it gave back a text the input held.
bool UndoOrRedo(EditStep &s, bool undo)
{
    Press(Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    return s.seen.contains(s.in.text());
}

// A route text can take into the input (or against the locked output), how often it is taken
// among the others, and what it does: it answers the fault it found, or nothing.
struct Route {
    const char *name;
    std::size_t weight;
    const char *(*act)(EditStep &s);
};

const Route Routes[] = {
    { "type", 5,
        [](EditStep &s) -> const char * {
            Select(s.in, s.other, s.place);
            Type(Typed(s.maker, s.direction));
            return nullptr;
        } },
    { "delete", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.place, s.place);
            Press(s.maker.pick(2) == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
            return nullptr;
        } },
    { "Enter", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.other, s.place);
            Press(Qt::Key_Return, s.maker.pick(2) == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            s.arrives = QStringLiteral("\r\n");
            return nullptr;
        } },
    { "paste", 2,
        [](EditStep &s) -> const char * {
            const std::size_t size = s.maker.pick(40) == 0 ? 12000
                : s.maker.pick(5) == 0                     ? 2500
                                                           : 12;
            s.arrives = Text(s.maker, s.direction, 1 + s.maker.pick(size));
            QApplication::clipboard()->setText(*s.arrives);
            Select(s.in, s.other, s.place);
            Press(Qt::Key_V, Qt::ControlModifier);
            return nullptr;
        } },
    { "key with line breaks", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.other, s.place);
            s.arrives = KeyText(s.maker, s.direction);
            KeyWithText(*s.arrives);
            return nullptr;
        } },
    { "input-method commit", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.other, s.place);
            s.arrives = Text(s.maker, s.direction, 1 + s.maker.pick(6));
            Commit(*s.arrives);
            return nullptr;
        } },
    { "input-method commit replacing around the caret", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.place, s.place);
            const int back = int(s.maker.pick(std::size_t(std::min(s.place, 3)) + 1));
            s.arrives = Text(s.maker, s.direction, 1 + s.maker.pick(4));
            Commit(*s.arrives, -back, back + int(s.maker.pick(3)));
            return nullptr;
        } },
    { "dead key", 1,
        [](EditStep &s) -> const char * {
            Select(s.in, s.other, s.place);
            Compose(QStringLiteral("\u00B4"));
            // Composing has taken the selection away: a text the box held, and undo may bring
            // it back.
            s.seen.insert(s.in.text());
            s.arrives = QStringLiteral("\u00E9");
            Commit(*s.arrives);
            return nullptr;
        } },
    { "drop", 1,
        [](EditStep &s) -> const char * {
            s.arrives = Text(s.maker, s.direction, 1 + s.maker.pick(12));
            const QPoint point = PointAt(s.in, s.place);
            const Qt::DropAction action = s.maker.pick(2) == 0 ? Qt::CopyAction : Qt::MoveAction;
            return DropAt(s.in, point, *s.arrives, action) ? nullptr : "the drop was refused";
        } },
    { "attempt on the output", 1,
        [](EditStep &s) -> const char * {
            const QString written = s.out.text();
            FocusOn(s.window, s.out.objectName());
            const std::size_t size = std::size_t(s.out.document()->characterCount());
            const int outPlace = int(s.maker.pick(size));
            Select(s.out, outPlace, int(s.maker.pick(size)));
            const QString text = Text(s.maker, s.direction, 1 + s.maker.pick(4));
            switch (s.maker.pick(8)) {
            case 0:
                Commit(text);
                break;
            case 1:
                Compose(QStringLiteral("\u00B4"));
                Commit(QStringLiteral("\u00E9"));
                break;
            case 2:
                KeyWithText(KeyText(s.maker, s.direction));
                break;
            case 3:
                QApplication::clipboard()->setText(text);
                s.out.paste();
                break;
            case 4:
                s.out.cut();
                break;
            case 5:
                s.out.undo();
                break;
            case 6:
                s.out.redo();
                break;
            default:
                DropAt(s.out, PointAt(s.out, outPlace), text);
                break;
            }
            if (s.out.text() != written || s.out.strayEdited())
                return "the output changed";
            FocusOn(s.window, s.in.objectName());
            return nullptr;
        } },
    { "undo", 2,
        [](EditStep &s) -> const char * {
            return UndoOrRedo(s, true) ? nullptr : "undo gave a text the box never held";
        } },
    { "redo", 1,
        [](EditStep &s) -> const char * {
            return UndoOrRedo(s, false) ? nullptr : "redo gave a text the box never held";
        } },
    { "undo and redo storm", 1,
        [](EditStep &s) -> const char * {
            for (std::size_t n = 1 + s.maker.pick(12); n > 0; --n) {
                if (!UndoOrRedo(s, s.maker.pick(3) != 0))
                    return "a text the box never held";
                if (s.out.text() != Translate(s.direction, s.in.text()))
                    return "not the whole text's translation";
            }
            return nullptr;
        } },
    { "Clear", 1,
        [](EditStep &s) -> const char * {
            if (s.maker.pick(3) == 0)
                QTest::mouseClick(
                    Find(s.window, QString::fromLatin1(s.pair.clear)), Qt::LeftButton);
            FocusOn(s.window, s.in.objectName());
            return nullptr;
        } },
};

// A route at random, each as often as its weight says.
const Route &PickRoute(TextMaker &maker)
{
    std::size_t total = 0;
    for (const Route &route : Routes)
        total += route.weight;
    std::size_t picked = maker.pick(total);
    for (const Route &route : Routes) {
        if (picked < route.weight)
            return route;
        picked -= route.weight;
    }
    Q_UNREACHABLE();
}

}

// Edits at random places of a random text, by every route there is (Routes); now and then within
// a few characters of where the translation cuts the text into parts. After each step the output
// is the translation of the whole input and only what the window wrote; text that arrives does
// so exactly; undo and redo bring back texts the input held.
void tst_frmquorvex_edits::editAtRandom(int pair, unsigned seed, int steps)
{
    const test::TranslationPair &p = Pairs[pair];
    TextMaker maker(seed + (p.direction == Direction::ToHacker ? 0 : 100));
    TextBox &in = *box(QString::fromLatin1(p.input));
    TextBox &out = *box(QString::fromLatin1(p.output));
    FocusOn(window(), in.objectName());
    QSet<QString> seen { QString() };
    for (int step = 0; step < steps; ++step) {
        const QString before = in.text();
        const int place
            = maker.pick(4) == 0 ? PartBoundaryPlace(maker, in) : DocumentPlace(maker, in);
        const int other = maker.pick(2) == 0 ? place : DocumentPlace(maker, in);
        EditStep s { maker, p.direction, window(), p, in, out, seen, place, other };
        const Route &route = PickRoute(maker);
        // The message of a failure, kept while the failure is reported.
        QByteArray message;
        const auto where = [&](const char *fault) {
            message = QStringLiteral("seed %1, %2, step %3 (%4): %5")
                          .arg(seed)
                          .arg(QString::fromLatin1(p.input))
                          .arg(step)
                          .arg(QString::fromLatin1(route.name))
                          .arg(QString::fromLatin1(fault))
                          .toLocal8Bit();
            return message.constData();
        };
        const char *fault = route.act(s);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!fault, where(fault));
        if (s.arrives)
            QVERIFY2(ReplacedSpan(before, in.text(), *s.arrives), where("did not arrive exactly"));
        seen.insert(in.text());
        QVERIFY2(out.text() == Translate(p.direction, in.text()) && !out.strayEdited(),
            where("not the whole text's translation"));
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

void tst_frmquorvex_edits::deletedCharacterComesBackInOneUndo_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("halfByHalf");
    QTest::newRow("pair 1, pasted whole") << "txtnormal" << false;
    QTest::newRow("pair 1, pasted half by half") << "txtnormal" << true;
    QTest::newRow("pair 2, pasted half by half") << "txthacker2" << true;
}

// Delete takes away a whole character, a surrogate pair whose second half was pasted later in
// front of its first included, and one undo brings it back whole.
void tst_frmquorvex_edits::deletedCharacterComesBackInOneUndo()
{
    QFETCH(QString, input);
    QFETCH(bool, halfByHalf);
    const QString whole = QStringLiteral("\U0001F600x");
    FocusOn(window(), input);
    if (halfByHalf) {
        QApplication::clipboard()->setText(QStringLiteral("\xD83Dx"));
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_Left);
        QApplication::clipboard()->setText(QStringLiteral("\xDE00"));
    } else {
        QApplication::clipboard()->setText(whole);
    }
    Press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box(input)->text(), whole);
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    QCOMPARE(box(input)->text(), QStringLiteral("x"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box(input)->text(), whole);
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
