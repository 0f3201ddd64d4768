// How fast the main window shows a translation, against the floor of simply showing the same
// texts in the same boxes, measured in one run on Qt's offscreen platform.
//
//   (a) txtnormal_Change on 1,000 characters  vs  setPlainText of its output into txthacker.
//   (b) pasting into each input box, ordinary lines and one unbroken run, 100 KiB and 1 MiB
//       vs  setPlainText of the pasted text into the input box and of its translation into
//       the output box. The translation alone is measured too: the part of a paste that
//       belongs to the translation core rather than to the window.
//   (c) Clear after pasting one unbroken run: 1 MiB against 100 KiB.
//
// Every measurement ends with a repaint of the boxes involved, so the layout that showing the
// text needs is counted on both sides. Ratios and their goals are printed at the end.

#include <windows/application.h>
#include <windows/frmquorvex.h>
#include <windows/textbox.h>

#include <windows/qt_text.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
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

QString Translated(Direction direction, const QString &text) { return Translate(direction, text); }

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

struct Pair {
    const char *input;
    const char *output;
    Direction direction;
};

constexpr Pair Pair1 { "txtnormal", "txthacker", Direction::ToHacker };
constexpr Pair Pair2 { "txthacker2", "txtnormal2", Direction::ToNormal };

// Ordinary text in lines, or one run without a break opportunity (a URL, a base64 block), in
// the language of the pair's input box.
QString Sample(const Pair &pair, bool lines, qsizetype size)
{
    const QString normal = QStringLiteral("The quick brown fox jumps over the lazy dog, 42 times.");
    if (pair.direction == Direction::ToHacker)
        return Repeat(
            lines ? normal + QStringLiteral("\r\n") : QStringLiteral("aGVsbG8gd29ybGQ"), size);
    return Repeat(lines ? Translated(Direction::ToHacker, normal) + QStringLiteral("\r\n")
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
    const QString output = Translated(Direction::ToHacker, Sample(Pair1, true, 1000));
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
        benchmark::DoNotOptimize(Translated(pair.direction, pasted));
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
    const QString translated = Translated(pair.direction, pasted);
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

// Keeps every result, so that the ratios can be printed once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.aggregate_name != "median")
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
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RegisterClear();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A missed goal is reported, not failed: timings on a shared machine vary from run to run.
    std::printf("%s\n", PrintRatios(reporter) ? "All goals met." : "Some goals MISSED (above).");
    benchmark::Shutdown();
    return 0;
}
