// Reading entry texts: StrToFloat against the C library's strtold and
// std::from_chars for long double, on the same corpora. Each iteration reads
// the whole corpus; "per_item" is the time for one text.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/typed_texts.h"
#include "numbers/numbers.h"

namespace {

using Corpus = std::vector<std::string>;

const Corpus& kTyped = bench_corpus::TypedTexts();

// Lengths grow from one digit to twenty. The last text is 2^64 - 1, which still fits a 64-bit
// significand exactly.
const Corpus kWhole = {"1",
                       "14",
                       "250",
                       "1000",
                       "65536",
                       "123456",
                       "9999999",
                       "2147483647",
                       "123456789012",
                       "100000000000000",
                       "9223372036854775807",
                       "18446744073709551615"};

// Texts on both sides of the format's limits: 1e4932 still fits, 1e5000 is too large and 1e-5000
// too small. The exponent 4294967296 is 2^32, one more than 32 bits hold, and 0e99999 is zero
// whatever its exponent. The loops have no catch, so an exception from StrToFloat on a text added
// here would end the run.
const Corpus kExtremes = {"1e4000",   "1e-4000",   "1e5000", "-1e5000",      "1e-5000",
                          "1.5e4931", "3.6e-4951", "1e4932", "1e4294967296", "0e99999"};

// The order matters: the single-text benchmarks pick entries by index, 0 to 6. An added text needs
// a wider DenseRange below.
Corpus Worst255() {
    return {
        std::string(255, '1'),  // 255 digits, rounded at each step
        std::string(255, '9'),
        "." + std::string(254, '3'),       // 254 fraction digits
        std::string(249, '7') + "e-9000",  // a long accumulator and both factors
        std::string(249, '7') + "e+4000",
        "1e" + std::string(253, '9'),  // a 253-digit exponent
        std::string(200, ' ') + std::string(255, '1') + std::string(200, ' '),  // trimmed
    };
}

const Corpus kWorst = Worst255();

// Turns the corpus size into time per text: 12 texts over 1000000 iterations in 0.6 s are 20000000
// per second, inverted to 50 ns.
void SetItems(benchmark::State& state, const Corpus& corpus) {
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(corpus.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StrToFloat(benchmark::State& state, const Corpus* corpus) {
    // Set once before the loop, so it is not timed; the strtold and from_chars loops do the same
    // to run under equal conditions.
    numbers::SetArithmeticEnvironment();
    for (auto _ : state) {
        for (const std::string& text : *corpus) {
            numbers::extended v = numbers::StrToFloat(text);
            benchmark::DoNotOptimize(v);
        }
    }
    SetItems(state, *corpus);
}

void BM_strtold(benchmark::State& state, const Corpus* corpus) {
    numbers::SetArithmeticEnvironment();
    for (auto _ : state) {
        for (const std::string& text : *corpus) {
            long double v = std::strtold(text.c_str(), nullptr);
            benchmark::DoNotOptimize(v);
        }
    }
    SetItems(state, *corpus);
}

// from_chars takes no leading spaces or "+"; such texts fail fast there.
void BM_from_chars(benchmark::State& state, const Corpus* corpus) {
    numbers::SetArithmeticEnvironment();
    for (auto _ : state) {
        for (const std::string& text : *corpus) {
            // Reset for each text, because from_chars leaves v untouched when it fails or the
            // value is out of range.
            long double v = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            benchmark::DoNotOptimize(v);
            benchmark::DoNotOptimize(r);
        }
    }
    SetItems(state, *corpus);
}

// One 255-character text at a time, to see the slowest one.
void BM_StrToFloatOne(benchmark::State& state, const Corpus* corpus) {
    // One iteration reads one text, so the reported time is already per text and no counter is
    // needed.
    numbers::SetArithmeticEnvironment();
    const std::string& text = (*corpus)[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        numbers::extended v = numbers::StrToFloat(text);
        benchmark::DoNotOptimize(v);
    }
}

void BM_strtoldOne(benchmark::State& state, const Corpus* corpus) {
    const std::string& text = (*corpus)[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        long double v = std::strtold(text.c_str(), nullptr);
        benchmark::DoNotOptimize(v);
    }
}

// The label becomes the part after the slash, as in BM_StrToFloat/typed. The last line ends in a
// semicolon, so the uses below have none.
#define CORPUS_BENCHMARKS(label, corpus)                \
    BENCHMARK_CAPTURE(BM_StrToFloat, label, &(corpus)); \
    BENCHMARK_CAPTURE(BM_strtold, label, &(corpus));    \
    BENCHMARK_CAPTURE(BM_from_chars, label, &(corpus));

CORPUS_BENCHMARKS(typed, kTyped)
CORPUS_BENCHMARKS(whole, kWhole)
CORPUS_BENCHMARKS(extremes, kExtremes)
CORPUS_BENCHMARKS(worst255, kWorst)
BENCHMARK_CAPTURE(BM_StrToFloatOne, worst255, &kWorst)->DenseRange(0, 6);
// Both ends are included, so the seven texts give seven rows; the one ending in /5 reads the
// 253-digit exponent.
BENCHMARK_CAPTURE(BM_strtoldOne, worst255, &kWorst)->DenseRange(0, 6);

}  // namespace

BENCHMARK_MAIN();
