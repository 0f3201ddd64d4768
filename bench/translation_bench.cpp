// Speed of the translation core in both directions on mixed text of three sizes, beside a
// baseline that visits the same text once per character, so that speed reads as a ratio.

#include "translation/translate.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>

namespace {

using quorvex::Direction;
using quorvex::Translate;

// Words of lower and upper case letters, spaces, some punctuation and digits, and line breaks,
// the same for every run.
std::u16string MixedText(std::size_t size)
{
    constexpr std::u16string_view Letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::u16string_view Punctuation = u".,;:!?'\"()-0123456789";
    std::mt19937 random(7);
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

// The input of a benchmark: mixed text of the given size, encoded first when decoding.
std::u16string Input(Direction direction, std::size_t size)
{
    const std::u16string text = MixedText(size);
    return direction == Direction::ToHacker ? text : Translate(Direction::ToHacker, text);
}

void SetBytes(benchmark::State &state, const std::u16string &input)
{
    state.SetBytesProcessed(std::int64_t(state.iterations() * input.size() * sizeof(char16_t)));
}

// The floor for any per-character translation: one pass that reads each character and writes
// one, upper-casing ASCII letters.
void BM_Baseline(benchmark::State &state, Direction direction)
{
    const std::u16string input = Input(direction, std::size_t(state.range(0)));
    for (auto _ : state) {
        std::u16string output(input.size(), u'\0');
        for (std::size_t k = 0; k < input.size(); ++k) {
            const char16_t c = input[k];
            output[k] = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        }
        benchmark::DoNotOptimize(output.data());
    }
    SetBytes(state, input);
}

void BM_Translate(benchmark::State &state, Direction direction)
{
    const std::u16string input = Input(direction, std::size_t(state.range(0)));
    for (auto _ : state) {
        const std::u16string output = Translate(direction, input);
        benchmark::DoNotOptimize(output.data());
    }
    SetBytes(state, input);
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

BENCHMARK_MAIN();
