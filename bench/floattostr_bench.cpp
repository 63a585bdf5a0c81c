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

#include "breakdown/unit_constants.h"
#include "numbers/numbers.h"

namespace {

using numbers::extended;
using numbers::StrToFloat;
using Corpus = std::vector<extended>;

// Prices, portion weights and products as a press of Calculate makes them,
// from the unit weights the breakdowns use.
Corpus Ordinary() {
    using breakdown::constGramsInOunces;
    using breakdown::constGramsInPound;
    const extended price = StrToFloat("99.9");
    // Multiplied by two ounces further down, this gives about 199.8 again, but through several
    // rounded steps, so its low bits may differ from those of the parsed "199.8".
    const extended base = price / constGramsInOunces;
    // Parsed texts have short decimal forms, while most of the quotients need all 15 digits. In
    // the thirds and halves the 1 is made extended first, as 1 / 3 between integers would be 0.
    return {price,
            StrToFloat("49.95"),
            StrToFloat("3.5436903875"),
            StrToFloat("56.699"),
            StrToFloat("0.2755775"),
            StrToFloat("199.8"),
            StrToFloat("85.0485693"),
            breakdown::constPoundsInKilo * 3,
            price / 2,
            price / 32,
            base,
            (2 * constGramsInOunces) * base,
            constGramsInOunces / 8,
            constGramsInPound / 16,
            1000 / constGramsInPound,
            extended(1) / 3,
            extended(1) / 2,
            StrToFloat("12.25"),
            StrToFloat("7.5"),
            StrToFloat("0.0001")};
}

// Whole numbers, written from a 64-bit integer and from the extended value
// converted from it.
const std::vector<std::int64_t> kWholeIntegers = {14,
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

// Converts each integer while copying. The 64-bit significand of the extended format holds every
// one of them exactly, the minimum included, so both ways of writing start from equal values.
Corpus Whole() { return Corpus(kWholeIntegers.begin(), kWholeIntegers.end()); }

// Exponents far from zero, where scaling to 15 digits has the most to do. Three values are given
// as bytes, which sets their exact bit patterns without going through StrToFloat.
Corpus Extremes() {
    return {StrToFloat("1e100"),
            StrToFloat("1e4000"),
            StrToFloat("1e-4000"),
            StrToFloat("1e-100"),
            StrToFloat("1.5e4931"),
            StrToFloat("-2.5e-3000"),
            StrToFloat("1e300"),
            numbers::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}),
            numbers::FromBytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}),
            numbers::FromBytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            StrToFloat("1e-4940"),
            StrToFloat("123456789.0e2000")};
}

#ifdef LOTSPLIT_HAVE_X87_EXTENDED
// The C library's long double is the x87 format here.
long double AsLongDouble(extended x) {
    // Goes through the bytes, so it works whichever type extended is, and no decimal conversion
    // can change the value.
    return numbers::FromBytesAs<numbers::X87Extended>(numbers::ToBytes(x)).LongDouble();
}
#endif

// Globals of one file are initialised from top to bottom, so kWhole must stay below
// kWholeIntegers, which it copies. The benchmarks keep pointers to these corpora, which therefore
// have to live until the run ends.
const Corpus kOrdinary = Ordinary();
const Corpus kWhole = Whole();
const Corpus kExtremes = Extremes();

// The rate flag multiplies the size by the iterations and divides by the time; the invert flag
// turns items per second into seconds per item. For example, 20 values over 1000 iterations in 2
// ms are 10000000 per second, shown as 100 ns. A template, because the corpora hold either
// extended values or integers.
template <class Items>
void SetItems(benchmark::State& state, const Items& corpus) {
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(corpus.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloatToStr(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        for (const extended x : *corpus) {
            // The string is made and destroyed inside the loop, so its cost counts here as it does
            // for the C and C++ library versions.
            std::string text = numbers::FloatToStr(x);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

// Passes the integers themselves. Set against BM_FloatToStr on kWhole, it shows what starting from
// an extended value costs for the same numbers.
void BM_FloatToStrWhole(benchmark::State& state, const std::vector<std::int64_t>* corpus) {
    for (auto _ : state) {
        for (const std::int64_t n : *corpus) {
            std::string text = numbers::FloatToStr(n);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

#ifdef LOTSPLIT_HAVE_X87_EXTENDED
void BM_Snprintf(benchmark::State& state, const Corpus* corpus) {
    std::vector<long double> values;
    // Converted before the loop, so that only the writing is timed.
    for (const extended x : *corpus) values.push_back(AsLongDouble(x));
    // The longest text has a sign, 15 digits, a point and an exponent such as "e-4951", 23
    // characters in all. Nothing is cut off, and n is the true length.
    char buffer[64];
    for (auto _ : state) {
        for (const long double x : values) {
            const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
            std::string text(buffer, static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

void BM_ToChars(benchmark::State& state, const Corpus* corpus) {
    std::vector<long double> values;
    for (const extended x : *corpus) values.push_back(AsLongDouble(x));
    char buffer[64];
    for (auto _ : state) {
        for (const long double x : values) {
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
            // to_chars writes no terminating null, so the end of the text has to come from
            // result.ptr.
            std::string text(buffer, result.ptr);
            benchmark::DoNotOptimize(text);
        }
    }
    SetItems(state, *corpus);
}

// Registered only where long double is the x87 format, as AsLongDouble exists only there. In the
// whole corpus, 1234567890123456 has 16 digits, so "%.15Lg" rounds it to 1.23456789012346e+15.
BENCHMARK_CAPTURE(BM_Snprintf, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_ToChars, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_Snprintf, whole, &kWhole);
BENCHMARK_CAPTURE(BM_ToChars, whole, &kWhole);
BENCHMARK_CAPTURE(BM_Snprintf, extremes, &kExtremes);
BENCHMARK_CAPTURE(BM_ToChars, extremes, &kExtremes);
#endif

BENCHMARK_CAPTURE(BM_FloatToStr, ordinary, &kOrdinary);
BENCHMARK_CAPTURE(BM_FloatToStr, whole, &kWhole);
// Takes the integer corpus, unlike the row above, under the same label "whole".
BENCHMARK_CAPTURE(BM_FloatToStrWhole, whole, &kWholeIntegers);
BENCHMARK_CAPTURE(BM_FloatToStr, extremes, &kExtremes);

}  // namespace

BENCHMARK_MAIN();
