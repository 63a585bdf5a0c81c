// Writing number texts: FloatToStr against snprintf("%.15Lg") and
// std::to_chars(long double, general, 15), on the same corpora. Each
// iteration writes the whole corpus; "per_item" is the time for one value.
// The three do not write the same texts (exponent style, enlargement); they
// do the same amount of work: 15 significant digits from the exact value.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "numbers/numbers.h"

namespace {

using numbers::extended;
using Corpus = std::vector<extended>;

// Prices, portion weights and products as a press of Calculate makes them.
Corpus Ordinary() {
    const extended grams_in_ounce = 28.3495231L;
    const extended price = 99.9L;
    const extended base = price / grams_in_ounce;
    return {99.9L,
            49.95L,
            3.5436903875L,
            56.699L,
            0.2755775L,
            199.8L,
            85.0485693L,
            2.20462L * 3,
            price / 2,
            price / 32,
            base,
            (2 * grams_in_ounce) * base,
            grams_in_ounce / 8,
            453.59237L / 16,
            1000 / 453.59237L,
            1.0L / 3,
            0.5L,
            12.25L,
            7.5L,
            0.0001L};
}

Corpus Whole() {
    return {14,
            227,
            2000,
            57,
            7,
            1,
            100,
            16,
            999999999999999.0L,
            100000000000000.0L,
            1234567890123456.0L,
            9223372036854775807.0L,
            -9223372036854775807.0L - 1,
            65536,
            123456789012.0L};
}

std::vector<std::int64_t> WholeIntegers() {
    return {14,
            227,
            2000,
            57,
            7,
            1,
            100,
            16,
            999999999999999,
            100000000000000,
            1234567890123456,
            9223372036854775807,
            std::numeric_limits<std::int64_t>::min(),
            65536,
            123456789012};
}

Corpus Extremes() {
    return {1e100L,
            1e4000L,
            1e-4000L,
            1e-100L,
            1.5e4931L,
            -2.5e-3000L,
            1e300L,
            std::numeric_limits<extended>::max(),
            std::numeric_limits<extended>::min(),
            std::numeric_limits<extended>::denorm_min(),
            1e-4940L,
            123456789.0e2000L};
}

const Corpus kOrdinary = Ordinary();
const Corpus kWhole = Whole();
const std::vector<std::int64_t> kWholeIntegers = WholeIntegers();
const Corpus kExtremes = Extremes();

template <class Items>
void SetItems(benchmark::State& state, const Items& corpus) {
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(corpus.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloatToStr(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        for (const extended x : *corpus) {
            std::string text = numbers::FloatToStr(x);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

void BM_FloatToStrWhole(benchmark::State& state, const std::vector<std::int64_t>* corpus) {
    for (auto _ : state) {
        for (const std::int64_t n : *corpus) {
            std::string text = numbers::FloatToStr(n);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

void BM_Snprintf(benchmark::State& state, const Corpus* corpus) {
    char buffer[64];
    for (auto _ : state) {
        for (const extended x : *corpus) {
            const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
            std::string text(buffer, static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

void BM_ToChars(benchmark::State& state, const Corpus* corpus) {
    char buffer[64];
    for (auto _ : state) {
        for (const extended x : *corpus) {
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
            std::string text(buffer, result.ptr);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

BENCHMARK_CAPTURE(BM_FloatToStr, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_Snprintf, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_ToChars, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_FloatToStr, whole, &kWhole);
BENCHMARK_CAPTURE(BM_FloatToStrWhole, whole, &kWholeIntegers);
BENCHMARK_CAPTURE(BM_Snprintf, whole, &kWhole);
BENCHMARK_CAPTURE(BM_ToChars, whole, &kWhole);
BENCHMARK_CAPTURE(BM_FloatToStr, extremes, &kExtremes);
BENCHMARK_CAPTURE(BM_Snprintf, extremes, &kExtremes);
BENCHMARK_CAPTURE(BM_ToChars, extremes, &kExtremes);

}  // namespace

BENCHMARK_MAIN();
