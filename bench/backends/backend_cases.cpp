// The cases timed on each backend. This file is compiled twice, once with
// the x87 library and once with the software one (LOTSPLIT_SOFT_EXTENDED
// and its own inline namespace), and each copy registers its cases under
// its backend's name: "row/x87" and "row/soft". Each iteration works through
// a whole corpus; the counter "n" is its size, so a row reads per item.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/press_loop.h"
#include "bench/typed_texts.h"
#include "breakdown/breakdown.h"
#include "numbers/numbers.h"

namespace {

using numbers::extended;

#ifdef LOTSPLIT_EXTENDED_IS_SOFT
// Becomes the last part of each case's name. The table in backends_bench.cpp looks its columns up
// by the texts "soft" and "x87", so a change here must be made there too.
constexpr const char* kBackend = "soft";
#else
constexpr const char* kBackend = "x87";
#endif

// Must stay at least 64, because FloatToStr below reads the first 64 quotients.
constexpr std::size_t kOperands = 1024;

// Operands of the calculator's magnitudes: prices, weights and their
// quotients, read as a press reads them.
struct Operands {
    std::array<extended, kOperands> a{};
    std::array<extended, kOperands> b{};
    std::array<std::int64_t, kOperands> whole{};
};

// Built on the first call and shared by the cases after that. The cases call it before their timed
// loop, so the parsing and dividing here are not measured.
const Operands& TheOperands() {
    static const Operands operands = [] {
        Operands o;
        const char* texts[] = {"99.9", "28.3495231", "453.592", "2.20462", "15.99",
                               "0.5",  "1000",       "3",       "12.25",   "0.0001"};
        // A fixed seed gives both backends the same operands on every run. Snprintf in
        // backends_bench.cpp repeats the seed, the two constants and the texts to get the same
        // first 64 quotients, so change them together.
        std::uint64_t state = 20261216;
        for (std::size_t i = 0; i < kOperands; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const extended x = numbers::StrToFloat(texts[i % 10]);
            // The index comes from the high bits, since the low bits of such a generator repeat
            // with short periods. With x = 1000 and y = 0.0001, a is 10000000 and b is 1000.0003.
            // No text is zero or negative, so neither division, here or in "a / b", meets a zero
            // divisor.
            const extended y = numbers::StrToFloat(texts[(state >> 33) % 10]);
            o.a[i] = x / y;
            o.b[i] = y * 3 + x;
            // The shift leaves 44 bits, 0 to 2^44 - 1. Taking off 2^43 centres them, so whole
            // numbers of both signs are converted, from -2^43 to 2^43 - 1.
            o.whole[i] = static_cast<std::int64_t>(state >> 20) - (std::int64_t{1} << 43);
        }
        return o;
    }();
    return operands;
}

template <class Op>
void Binary(benchmark::State& state, Op op) {
    const Operands& o = TheOperands();
    std::array<extended, kOperands> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i) out[i] = op(o.a[i], o.b[i]);
        // Together these two calls make the compiler treat the results as read, so the stores are
        // carried out in every iteration instead of being dropped.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["n"] = kOperands;
}

template <class Op>
void Unary(benchmark::State& state, Op op) {
    const Operands& o = TheOperands();
    // The element type follows what op returns, so operations that yield an integer are stored
    // without a conversion that would add to their time.
    std::array<decltype(op(o.a[0])), kOperands> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i) out[i] = op(o.a[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["n"] = kOperands;
}

void FromInteger(benchmark::State& state) {
    const Operands& o = TheOperands();
    std::array<extended, kOperands> out{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i) out[i] = static_cast<extended>(o.whole[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["n"] = kOperands;
}

void FloatToStr(benchmark::State& state) {
    const Operands& o = TheOperands();
    for (auto _ : state) {
        // The same 64 quotients that the snprintf row writes, which keeps the two rows comparable.
        for (std::size_t i = 0; i < 64; ++i) {
            std::string text = numbers::FloatToStr(o.a[i]);
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["n"] = 64;
}

void StrToFloat(benchmark::State& state) {
    numbers::SetArithmeticEnvironment();
    const std::vector<std::string>& texts = bench_corpus::TypedTexts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            extended v = numbers::StrToFloat(t);
            benchmark::DoNotOptimize(v);
        }
    }
    state.counters["n"] = static_cast<double>(texts.size());
}

// The texts arrive as literals, which outlive the registration, and become strings once, before
// the loop in press_loop.h. The counter of 1 is needed because the table skips runs without an
// "n".
void Press(benchmark::State& state, breakdown::Unit unit, const char* amount, const char* price) {
    press_loop::Press(state, unit, amount, price);
    state.counters["n"] = 1;
}

// The reporter splits at the last slash, so "a / b/soft" still gives the row "a / b" and the
// column "soft".
std::string Name(const char* row) { return std::string(row) + "/" + kBackend; }

// Initialising this constant registers the cases before main runs them; its value is never read.
[[maybe_unused]] const bool kRegistered = [] {
    numbers::SetArithmeticEnvironment();
    benchmark::RegisterBenchmark(Name("a + b").c_str(), Binary<std::plus<>>, std::plus<>());
    benchmark::RegisterBenchmark(Name("a - b").c_str(), Binary<std::minus<>>, std::minus<>());
    benchmark::RegisterBenchmark(Name("a * b").c_str(), Binary<std::multiplies<>>,
                                 std::multiplies<>());
    benchmark::RegisterBenchmark(Name("a / b").c_str(), Binary<std::divides<>>, std::divides<>());
    // Returns the smaller operand rather than a bool, so the comparison has to decide a stored
    // value and the result fits Binary's array of extended.
    auto less = [](extended a, extended b) { return a < b ? a : b; };
    benchmark::RegisterBenchmark(Name("a < b").c_str(), Binary<decltype(less)>, less);
    auto negate = [](extended a) { return -a; };
    benchmark::RegisterBenchmark(Name("-a").c_str(), Unary<decltype(negate)>, negate);
    // The quotients lie between 0.0000001 and 10000000, far inside the range of a 64-bit integer.
    auto trunc = [](extended a) { return TruncToInt64(a); };
    benchmark::RegisterBenchmark(Name("TruncToInt64(a)").c_str(), Unary<decltype(trunc)>, trunc);
    auto round = [](extended a) { return numbers::Round(a); };
    benchmark::RegisterBenchmark(Name("Round(a)").c_str(), Unary<decltype(round)>, round);
    benchmark::RegisterBenchmark(Name("extended(int64)").c_str(), FromInteger);
    benchmark::RegisterBenchmark(Name("FloatToStr").c_str(), FloatToStr);
    benchmark::RegisterBenchmark(Name("StrToFloat").c_str(), StrToFloat);
    // The same three presses as the first three in press_bench.cpp.
    benchmark::RegisterBenchmark(Name("press Ounces 2 at 99.9").c_str(), Press,
                                 breakdown::Unit::Ounces, "2", "99.9");
    benchmark::RegisterBenchmark(Name("press Pounds 1 at 99.9").c_str(), Press,
                                 breakdown::Unit::Pounds, "1", "99.9");
    benchmark::RegisterBenchmark(Name("press Kilos 3 at 100").c_str(), Press,
                                 breakdown::Unit::Kilos, "3", "100");
    return true;
}();

}  // namespace
