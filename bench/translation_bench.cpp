// Speed of the translation core in both directions on mixed text of three sizes, beside a
// baseline that visits the same text once per character, so that speed reads as a ratio; and the
// decoder that follows its rules step by step, to show what its tables buy.

#include <support/decode_by_rules.h>
#include <translation/decoder.h>
#include <translation/live_translation.h>
#include <translation/translate.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using quorvex::Direction;
using quorvex::Translate;

// Words of lower and upper case letters, spaces, some punctuation and digits, and line breaks.
std::u16string MixedText(std::size_t size, std::mt19937 &random)
{
    constexpr std::u16string_view Letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::u16string_view Punctuation = u".,;:!?'\"()-0123456789";
    auto pick = [&random](std::u16string_view from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::u16string text;
    text.reserve(size + 16);
    std::size_t lineLength = 0;
    while (text.size() < size) {
        const int wordLength = std::uniform_int_distribution(1, 9)(random);
        for (int i = 0; i < wordLength; ++i)
            text += pick(Letters);
        if (std::uniform_int_distribution(0, 6)(random) == 0)
            text += pick(Punctuation);
        lineLength += wordLength + 1;
        if (lineLength > 70) {
            text += u"\r\n";
            lineLength = 0;
        } else {
            text += u' ';
        }
    }
    text.resize(size);
    return text;
}

// The inputs of a benchmark: different texts of mixed text of the given size, encoded first when
// decoding, the same for every run. Each iteration takes the next one, so that the processor
// cannot learn one text's branches by heart: at least 4 Mi characters of text in all.
const std::vector<std::u16string> &Inputs(Direction direction, std::size_t size)
{
    static std::map<std::pair<Direction, std::size_t>, std::vector<std::u16string>> made;
    std::vector<std::u16string> &inputs = made[{ direction, size }];
    if (inputs.empty()) {
        std::mt19937 random(7);
        for (std::size_t total = 0; total < (std::size_t(4) << 20) || inputs.size() < 2;
             total += size) {
            const std::u16string text = MixedText(size, random);
            inputs.push_back(
                direction == Direction::ToHacker ? text : Translate(Direction::ToHacker, text));
        }
    }
    return inputs;
}

// Runs translate on the inputs of the benchmark, one after another, and counts their bytes.
template <typename Translate>
void Run(benchmark::State &state, Direction direction, Translate translate)
{
    const std::vector<std::u16string> &inputs = Inputs(direction, std::size_t(state.range(0)));
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::u16string &input = inputs[next];
        next = next + 1 == inputs.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(translate(input));
        bytes += input.size() * sizeof(char16_t);
    }
    state.SetBytesProcessed(std::int64_t(bytes));
}

// The floor for any per-character translation: one pass that reads each character and writes
// one, upper-casing ASCII letters.
void BM_Baseline(benchmark::State &state, Direction direction)
{
    Run(state, direction, [](const std::u16string &input) {
        std::u16string output(input.size(), u'\0');
        for (std::size_t k = 0; k < input.size(); ++k) {
            const char16_t c = input[k];
            output[k] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        }
        return output;
    });
}

void BM_Translate(benchmark::State &state, Direction direction)
{
    Run(state, direction,
        [direction](const std::u16string &input) { return Translate(direction, input); });
}

// The decoder with every step worked out by its rules, as Translate does otherwise.
void BM_DecodeByRules(benchmark::State &state)
{
    Run(state, Direction::ToNormal, [](const std::u16string &input) {
        quorvex::Cells cells;
        quorvex::Pieces pieces;
        quorvex::SplitCells(input, cells);
        quorvex::test::TranslateToNormalByRules(cells, pieces);
        return quorvex::JoinPieces(std::move(pieces));
    });
}

// A character typed and taken out again in the middle of one long line of hacker-style text, as
// the window's second pair keeps it, then again one character further on: the codes of mixed
// text, the codes of "hull hull ..." with no line feed (a run that offers no place where the text
// could be cut whatever follows), or spaces (a run whose steps after one of the two places are
// all taken in another phase, up to the run's end). The bytes counted are the whole line's, so
// that the row reads against translating the whole line again (Decode at the same size).
void BM_Keystroke(benchmark::State &state, std::u16string_view run)
{
    std::u16string line;
    if (run.empty()) {
        std::mt19937 random(7);
        std::u16string text = MixedText(std::size_t(state.range(0)), random);
        std::replace(text.begin(), text.end(), u'\r', u' ');
        std::replace(text.begin(), text.end(), u'\n', u' ');
        line = Translate(Direction::ToHacker, text);
    } else {
        while (line.size() < std::size_t(state.range(0)))
            line += run;
    }
    quorvex::LiveTranslation live(Direction::ToNormal);
    live.edit(0, 0, line);
    const std::size_t middle = line.size() / 2;
    for (auto _ : state) {
        for (const std::size_t at : { middle, middle + 1 }) {
            benchmark::DoNotOptimize(live.edit(at, 0, u"@"));
            benchmark::DoNotOptimize(live.edit(at, 1, u""));
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * line.size() * sizeof(char16_t)));
}

void Sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(64 << 10)->Arg(1 << 20);
}

}

BENCHMARK_CAPTURE(BM_Baseline, Encode, Direction::ToHacker)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Translate, Encode, Direction::ToHacker)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, Decode, Direction::ToNormal)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Translate, Decode, Direction::ToNormal)->Apply(Sizes);
BENCHMARK(BM_DecodeByRules)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Keystroke, Mixed, u"")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Keystroke, NoCut, u"|-||_||_|_  ")->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Keystroke, Spaces, u" ")->Apply(Sizes);

BENCHMARK_MAIN();
