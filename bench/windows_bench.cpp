// How fast the main window shows a translation, against the floor of simply showing the same
// texts in the same boxes, measured in one run on Qt's offscreen platform.
//
//   (a) txtnormal_Change on 1,000 characters  vs  setPlainText of its output into txthacker.
//   (b) pasting into each input box, ordinary lines and one unbroken run, 100 KiB and 1 MiB
//       vs  setPlainText of the pasted text into the input box and of its translation into
//       the output box. The translation alone is measured too: the part of a paste that
//       belongs to the translation core rather than to the window.
//   (c) Clear after pasting one unbroken run: 1 MiB against 100 KiB.
//   (d) A keystroke, typing one character or deleting one, at the start, in the middle and at the
//       end of a text of 1 KiB, 100 KiB, 1 MiB and 10 MiB in each input box, ordinary lines and
//       one long line, vs the same keystroke in a bare QPlainTextEdit of the same size holding
//       the same text with the same wrap mode.
//   (e) With QUORVEX_BENCH_50MIB=1 in the environment: pasting 50 MiB of one long line into
//       txtnormal, undo and redo of that paste, and a keystroke in it, each against its floor in
//       the bare QPlainTextEdit.
//
// Every measurement ends with a repaint of the boxes involved, so the layout that showing the
// text needs is counted on both sides. Ratios and their goals are printed at the end.

#include <support/main_window_test.h>
#include <textbox/textbox.h>
#include <windows/application.h>
#include <windows/frmquorvex.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextOption>

#include <cstdio>
#include <map>
#include <string>

using namespace quorvex;

namespace {

frmquorvex *Window = nullptr;

TextBox *Box(const char *name) { return Window->findChild<TextBox *>(QString::fromLatin1(name)); }

// Repeats pattern up to exactly size characters.
QString Repeat(const QString &pattern, qsizetype size)
{
    QString text;
    text.reserve(size + pattern.size());
    while (text.size() < size)
        text += pattern;
    text.truncate(size);
    return text;
}

using Pair = test::TranslationPair;
constexpr const Pair &Pair1 = test::Pairs[0];
constexpr const Pair &Pair2 = test::Pairs[1];

// Ordinary text in lines, or one run without a break opportunity (a URL, a base64 block), in
// the language of the pair's input box.
QString Sample(const Pair &pair, bool lines, qsizetype size)
{
    const QString normal = QStringLiteral("The quick brown fox jumps over the lazy dog, 42 times.");
    if (pair.direction == Direction::ToHacker)
        return Repeat(
            lines ? normal + QStringLiteral("\r\n") : QStringLiteral("aGVsbG8gd29ybGQ"), size);
    return Repeat(lines ? test::Translate(Direction::ToHacker, normal) + QStringLiteral("\r\n")
                        : QStringLiteral("|-|3|_|_()\\/\\/()|?|_|)"),
        size);
}

void Empty(const Pair &pair)
{
    Box(pair.input)->setText(QString());
    Box(pair.output)->setText(QString());
    QCoreApplication::processEvents();
}

void Repaint(const Pair &pair)
{
    Box(pair.input)->viewport()->repaint();
    Box(pair.output)->viewport()->repaint();
}

// (a)
void Handler1000(benchmark::State &state)
{
    Box(Pair1.input)->setText(Sample(Pair1, true, 1000));
    for (auto _ : state) {
        emit Box(Pair1.input)->textChanged(); // runs txtnormal_Change alone
        Box(Pair1.output)->viewport()->repaint();
    }
    Empty(Pair1);
}

void Floor1000(benchmark::State &state)
{
    const QString output = test::Translate(Direction::ToHacker, Sample(Pair1, true, 1000));
    for (auto _ : state) {
        Box(Pair1.output)->setPlainText(output);
        Box(Pair1.output)->viewport()->repaint();
    }
    Empty(Pair1);
}

// (b)
void Paste(benchmark::State &state, Pair pair, bool lines)
{
    const QString pasted = Sample(pair, lines, state.range(0));
    QApplication::clipboard()->setText(pasted);
    for (auto _ : state) {
        state.PauseTiming();
        Empty(pair);
        Box(pair.input)->setFocus();
        state.ResumeTiming();
        Box(pair.input)->paste();
        Repaint(pair);
    }
    if (Box(pair.input)->text() != pasted)
        state.SkipWithError("the paste did not arrive whole");
    Empty(pair);
}

// The translation alone, which no window can avoid: it shows how much of a paste is the core's.
void TranslateOnly(benchmark::State &state, Pair pair, bool lines)
{
    const QString pasted = Sample(pair, lines, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(test::Translate(pair.direction, pasted));
}

// Clear after a paste of one unbroken run: the box must not lay the old text out again.
void ClearRun(benchmark::State &state)
{
    const QString pasted = Sample(Pair1, false, state.range(0));
    QApplication::clipboard()->setText(pasted);
    auto *clear = Window->findChild<QPushButton *>(QStringLiteral("cmdclear1"));
    for (auto _ : state) {
        state.PauseTiming();
        Empty(Pair1);
        Box(Pair1.input)->paste();
        Repaint(Pair1);
        state.ResumeTiming();
        clear->click();
        Repaint(Pair1);
    }
}

// Word wrap for text that can wrap at words, wrapping anywhere for text with a long unbroken run,
// as the boxes choose; the floor gets the cheaper of the two wherever the boxes may use it.
QTextOption::WrapMode CheapWrap(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > 1000)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void ShowFloor(benchmark::State &state, Pair pair, bool lines)
{
    const QString pasted = Sample(pair, lines, state.range(0));
    const QString translated = test::Translate(pair.direction, pasted);
    for (auto _ : state) {
        state.PauseTiming();
        Empty(pair);
        Box(pair.input)->setWordWrapMode(CheapWrap(pasted));
        Box(pair.output)->setWordWrapMode(CheapWrap(translated));
        state.ResumeTiming();
        {
            const QSignalBlocker noTranslation(Box(pair.input));
            Box(pair.input)->setPlainText(pasted);
        }
        Box(pair.output)->setPlainText(translated);
        Repaint(pair);
    }
    Empty(pair);
}

// (d) The text loaded last into a pair, or into the bare box, kept for the keystrokes that follow.
struct Loaded {
    const QPlainTextEdit *box = nullptr;
    bool lines = false;
    qsizetype size = -1;
    bool operator==(const Loaded &) const = default;
};

QPlainTextEdit *Floor = nullptr;
Loaded LoadedPair;
Loaded LoadedFloor;

// The box of the pair (or the bare box) holding the sample of that kind and size.
QPlainTextEdit *Load(const Pair &pair, bool lines, qsizetype size, bool floor)
{
    const Loaded wanted { floor ? Floor : Box(pair.input), lines, size };
    Loaded &loaded = floor ? LoadedFloor : LoadedPair;
    if (loaded != wanted) {
        const QString sample = Sample(pair, lines, size);
        if (floor) {
            // Emptied first: a change of wrap mode lays out the text the box holds.
            Floor->clear();
            Floor->setWordWrapMode(CheapWrap(sample));
            Floor->setPlainText(sample);
        } else {
            Empty(Pair1);
            Empty(Pair2);
            Box(pair.input)->setText(sample);
        }
        loaded = wanted;
    }
    return const_cast<QPlainTextEdit *>(wanted.box);
}

enum class Place { Start, Middle, End };

void Key(QPlainTextEdit *box, bool type)
{
    QKeyEvent press(QEvent::KeyPress, type ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
        type ? QStringLiteral("x") : QString());
    QApplication::sendEvent(box, &press);
}

// One keystroke timed, with the repaint of the boxes it changes; the opposite keystroke, untimed,
// keeps the text as it was.
void Keystroke(benchmark::State &state, Pair pair, bool lines, bool type, Place place, bool floor)
{
    QPlainTextEdit *box = Load(pair, lines, state.range(0), floor);
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    const int size = box->document()->characterCount() - 1;
    cursor.setPosition(place == Place::Start ? 1 : place == Place::Middle ? size / 2 : size);
    box->setTextCursor(cursor);
    box->viewport()->repaint();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!type) {
            state.PauseTiming();
            Key(box, true);
            state.ResumeTiming();
        }
        Key(box, type);
        box->viewport()->repaint();
        if (!floor)
            Box(pair.output)->viewport()->repaint();
        if (type) {
            state.PauseTiming();
            Key(box, false);
            state.ResumeTiming();
        }
    }
    if (!floor
        && Box(pair.output)->text() != test::Translate(pair.direction, Box(pair.input)->text()))
        state.SkipWithError("the output is not the translation of the input");
}

// (e) 50 MiB of one long line pasted, undone and redone, then typed into; each against the same
// step in the bare box.
void Paste50(benchmark::State &state, bool floor)
{
    const QString pasted = Sample(Pair1, false, state.range(0));
    QApplication::clipboard()->setText(pasted);
    QPlainTextEdit *box = floor ? Floor : Box(Pair1.input);
    for (auto _ : state) {
        state.PauseTiming();
        Empty(Pair1);
        Floor->clear();
        LoadedPair = LoadedFloor = {};
        box->setWordWrapMode(QTextOption::WrapAnywhere);
        box->setFocus();
        state.ResumeTiming();
        box->paste();
        Repaint(Pair1);
        Floor->viewport()->repaint();
    }
    // Undo, redo and a keystroke once each, timed by hand, each with the repaint of what it
    // changed.
    const auto timed = [&](const char *counter, const auto &step) {
        QElapsedTimer timer;
        timer.start();
        step();
        box->viewport()->repaint();
        if (!floor)
            Box(Pair1.output)->viewport()->repaint();
        state.counters[counter] = double(timer.nsecsElapsed()) / 1e6;
    };
    timed("undo_ms", [&] { box->undo(); });
    timed("redo_ms", [&] { box->redo(); });
    timed("keystroke_ms", [&] { Key(box, true); });
    Empty(Pair1);
    Floor->clear();
}

constexpr int KiB = 1024;
// Other programs share the machine: compare medians of processor time.
constexpr int Repetitions = 3;

void RegisterAll()
{
    for (auto *b : { benchmark::RegisterBenchmark("a/txtnormal_Change/1000", Handler1000),
             benchmark::RegisterBenchmark("a/floor/1000", Floor1000) })
        b->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly();
    for (const Pair &pair : { Pair1, Pair2 }) {
        for (const bool lines : { true, false }) {
            const std::string kind = std::string(pair.input) + (lines ? "/lines" : "/run");
            for (const std::string what : { "paste", "floor", "translate" }) {
                for (const int size : { 100 * KiB, 1024 * KiB }) {
                    auto *b = benchmark::RegisterBenchmark(("b/" + what + "/" + kind).c_str(),
                        what == "paste"       ? Paste
                            : what == "floor" ? ShowFloor
                                              : TranslateOnly,
                        pair, lines);
                    // Emptying the boxes between iterations is not timed but takes as long.
                    b->Arg(size)->Iterations(size > 100 * KiB ? 2 : 10);
                    b->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
                    b->ReportAggregatesOnly();
                }
            }
        }
    }
}

void RegisterClear()
{
    for (const int size : { 100 * KiB, 1024 * KiB }) {
        benchmark::RegisterBenchmark("c/cmdclear1/run", ClearRun)
            ->Arg(size)
            ->Iterations(size > 100 * KiB ? 2 : 10)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly();
    }
}

const char *PlaceName(Place place)
{
    return place == Place::Start ? "start" : place == Place::Middle ? "middle" : "end";
}

void RegisterKeystrokes()
{
    for (const Pair &pair : { Pair1, Pair2 }) {
        for (const bool lines : { true, false }) {
            for (const int size : { KiB, 100 * KiB, 1024 * KiB, 10240 * KiB }) {
                for (const bool floor : { false, true }) {
                    for (const bool type : { true, false }) {
                        for (const Place place : { Place::Start, Place::Middle, Place::End }) {
                            const std::string name = std::string("d/")
                                + (floor ? "floor" : "keystroke") + "/" + pair.input
                                + (lines ? "/lines/" : "/line/") + (type ? "type/" : "delete/")
                                + PlaceName(place);
                            auto *b = benchmark::RegisterBenchmark(
                                name.c_str(), Keystroke, pair, lines, type, place, floor);
                            b->Arg(size)->Unit(benchmark::kMillisecond);
                            if (size > 100 * KiB && !lines)
                                b->Iterations(size > 1024 * KiB ? 2 : 5);
                            else if (size > 100 * KiB)
                                b->Iterations(15);
                            else
                                b->MinTime(0.1);
                        }
                    }
                }
            }
        }
    }
}

void RegisterPaste50()
{
    if (qEnvironmentVariableIsEmpty("QUORVEX_BENCH_50MIB"))
        return;
    for (const bool floor : { false, true })
        benchmark::RegisterBenchmark(
            floor ? "e/floor/paste50" : "e/txtnormal/paste50", Paste50, floor)
            ->Arg(50 * 1024 * KiB)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

// Keeps every result, so that the ratios can be printed once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.aggregate_name != "median"
                && !(run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                continue;
            const auto &name = run.run_name;
            seconds_[name.function_name + (name.args.empty() ? "" : "/" + name.args)]
                = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the ratio measured / baseline and whether it meets its goal; false when not.
    bool ratio(const std::string &measured, const std::string &baseline, double goal)
    {
        if (!seconds_.count(measured) || !seconds_.count(baseline))
            return true; // filtered out of this run
        const double ratio = seconds_[measured] / seconds_[baseline];
        std::printf("%-46s / %-40s = %6.2f  (goal <= %.2f) %s\n", measured.c_str(),
            baseline.c_str(), ratio, goal, ratio <= goal ? "ok" : "MISSED");
        return ratio <= goal;
    }

    // The same against the sum of two baselines.
    void ratio(const std::string &measured, const std::string &first, const std::string &second)
    {
        if (!seconds_.count(measured) || !seconds_.count(first) || !seconds_.count(second))
            return;
        std::printf("%-46s / (%s + translate) = %6.2f\n", measured.c_str(), first.c_str(),
            seconds_[measured] / (seconds_[first] + seconds_[second]));
    }

private:
    std::map<std::string, double> seconds_;
};

bool PrintRatios(RatioReporter &reporter)
{
    std::printf("\nRatios\n");
    std::printf("(medians of processor time)\n");
    bool met = reporter.ratio("a/txtnormal_Change/1000", "a/floor/1000", 1.25);
    for (const char *kind :
        { "txtnormal/lines", "txtnormal/run", "txthacker2/lines", "txthacker2/run" }) {
        const std::string paste = std::string("b/paste/") + kind;
        const std::string floor = std::string("b/floor/") + kind;
        for (const char *size : { "/102400", "/1048576" }) {
            met &= reporter.ratio(paste + size, floor + size, 1.5);
            reporter.ratio(paste + size, floor + size, std::string("b/translate/") + kind + size);
        }
        // Ten times the text may take at most twelve times as long; the floor's own growth
        // is shown for comparison.
        met &= reporter.ratio(paste + "/1048576", paste + "/102400", 12);
        reporter.ratio(floor + "/1048576", floor + "/102400", 12);
    }
    met &= reporter.ratio("c/cmdclear1/run/1048576", "c/cmdclear1/run/102400", 12);

    // A keystroke in 1 MiB and 10 MiB of lines costs at most twice what it costs in 1 KiB and
    // three times the floor's; in one long line, three times the floor's.
    for (const char *box : { "txtnormal", "txthacker2" }) {
        for (const char *kind : { "lines", "line" }) {
            for (const char *op : { "type", "delete" }) {
                for (const char *place : { "start", "middle", "end" }) {
                    const std::string rest = std::string(box) + "/" + kind + "/" + op + "/" + place;
                    const std::string ours = "d/keystroke/" + rest;
                    const std::string floor = "d/floor/" + rest;
                    for (const char *size : { "/1024", "/102400", "/1048576", "/10485760" }) {
                        if (std::string(kind) == "lines" && std::string(size) != "/1024"
                            && std::string(size) != "/102400")
                            met &= reporter.ratio(ours + size, ours + "/1024", 2);
                        met &= reporter.ratio(ours + size, floor + size, 3);
                    }
                }
            }
        }
    }
    return met;
}

}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    frmquorvex window;
    Window = &window;
    window.show();
    // The floor of a keystroke: a bare box of the input boxes' size.
    QPlainTextEdit floor;
    floor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    floor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    floor.resize(Box(Pair1.input)->size());
    floor.show();
    Floor = &floor;
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RegisterClear();
    RegisterKeystrokes();
    RegisterPaste50();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A missed goal is reported, not failed: timings on a shared machine vary from run to run.
    std::printf("%s\n", PrintRatios(reporter) ? "All goals met." : "Some goals MISSED (above).");
    benchmark::Shutdown();
    return 0;
}
