// The software extended type against the x87 unit, operation by operation,
// on seeded random operands from the classes where an implementation of
// the format goes wrong. LOTSPLIT_DIFFERENTIAL_PAIRS sets the operand pairs
// per class (a long run uses the same code with a large count) and
// LOTSPLIT_DIFFERENTIAL_SEED the seed; each class prints its figures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "numbers/extended.h"
#include "numbers/tests/extended_oracle.h"
#include "tests/row_name.h"

namespace {

#ifdef LOTSPLIT_HAVE_X87_EXTENDED

using numbers::oracle::Bits;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr int kBias = 16383;

std::uint64_t EnvironmentCount(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 10);
}

#ifndef LOTSPLIT_DIFFERENTIAL_DEFAULT_PAIRS
#define LOTSPLIT_DIFFERENTIAL_DEFAULT_PAIRS 100000
#endif
constexpr std::uint64_t kDefaultPairs = LOTSPLIT_DIFFERENTIAL_DEFAULT_PAIRS;

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Next() { return random_(); }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    bool Coin() { return (Next() & 1) != 0; }
    std::uint16_t Sign() { return Coin() ? 0x8000 : 0; }

    // A significand of the shapes that matter: random, all ones, a single
    // bit, few bits, ones at both ends.
    std::uint64_t Significand() {
        switch (Below(6)) {
            case 0:
                return kAllOnes;
            case 1:
                return kTop;
            case 2:
                return kTop | (std::uint64_t{1} << Below(63));
            case 3:
                return kTop | (Next() & Next() & Next());  // sparse
            case 4:
                return kTop | 1;
            default:
                return kTop | Next();
        }
    }

    Bits Normal(int biased) { return {static_cast<std::uint16_t>(Sign() | biased), Significand()}; }
    Bits Ordinary() { return Normal(kBias - 70 + static_cast<int>(Below(140))); }

    // Zeros, denormals, pseudo-denormals, the smallest normals, the largest
    // finite values, infinities, NaNs and the encodings the unit refuses.
    Bits Special() {
        const std::uint16_t sign = Sign();
        const std::uint64_t low = Next() >> 1;  // integer bit clear
        switch (Below(14)) {
            case 0:
                return {sign, 0};
            case 1:
                return {sign, 1};  // smallest denormal
            case 2:
                return {sign, kAllOnes >> 1};  // largest denormal
            case 3:
                return {sign, low >> Below(63)};  // denormal
            case 4:
                return {sign, kTop | low};  // pseudo-denormal
            case 5:
                return {static_cast<std::uint16_t>(sign | 1), Significand()};  // smallest normals
            case 6:
                return {static_cast<std::uint16_t>(sign | 0x7FFE), kAllOnes - Below(4)};  // largest
            case 7:
                return {static_cast<std::uint16_t>(sign | 0x7FFF), kTop};  // infinity
            case 8:
                return {static_cast<std::uint16_t>(sign | 0x7FFF),
                        kTop | (std::uint64_t{1} << 62) | (low & Next())};  // quiet NaN
            case 9:
                return {static_cast<std::uint16_t>(sign | 0x7FFF),
                        kTop | ((low >> 1) | 1)};  // signalling NaN
            case 10:
                return {static_cast<std::uint16_t>(sign | 0x7FFF), low};  // pseudo-NaN, -infinity
            case 11:
                return {static_cast<std::uint16_t>(sign | (1 + Below(0x7FFE))), low};  // unnormal
            case 12:
                return {static_cast<std::uint16_t>(sign | kBias), kTop};  // one
            default:
                return Normal(1 + static_cast<int>(Below(0x7FFE)));
        }
    }

    Bits Any() { return {static_cast<std::uint16_t>(Next()), Next()}; }

private:
    std::mt19937_64 random_;
};

// One ulp up or down, across a binade edge where it reaches one.
Bits Neighbour(Bits a, bool up) {
    if (up) {
        if (a.significand == kAllOnes)
            return {static_cast<std::uint16_t>(a.sign_exponent + 1), kTop};
        return {a.sign_exponent, a.significand + 1};
    }
    if (a.significand == kTop && (a.sign_exponent & 0x7FFF) > 1)
        return {static_cast<std::uint16_t>(a.sign_exponent - 1), kAllOnes};
    return {a.sign_exponent, a.significand - 1};
}

Bits Negated(Bits a) {
    return {static_cast<std::uint16_t>(a.sign_exponent ^ 0x8000), a.significand};
}

int Biased(Bits a) { return a.sign_exponent & 0x7FFF; }

Bits WithExponent(Bits a, int biased) {
    if (biased < 1) biased = 1;
    if (biased > 0x7FFE) biased = 0x7FFE;
    return {static_cast<std::uint16_t>((a.sign_exponent & 0x8000) | biased), a.significand};
}

struct Pair {
    Bits a;
    Bits b;
};

struct OperandClass {
    const char* name;
    std::function<Pair(Generator&)> make;
};

const OperandClass kClasses[] = {
    {"RandomBits",
     [](Generator& g) {
         return Pair{g.Any(), g.Any()};
     }},
    {"Specials",
     [](Generator& g) {
         return Pair{g.Special(), g.Coin() ? g.Special() : g.Ordinary()};
     }},
    {"Ordinary",
     [](Generator& g) {
         return Pair{g.Ordinary(), g.Ordinary()};
     }},
    {"OneUlpApart",
     [](Generator& g) {
         const Bits a = g.Coin() ? g.Ordinary() : g.Special();
         Bits b = Neighbour(a, g.Coin());
         if (g.Coin()) b = Negated(b);  // a + b cancels to one ulp
         return Pair{a, b};
     }},
    {"Cancellation",
     [](Generator& g) {
         const Bits a = g.Ordinary();
         Bits b = Negated(a);
         switch (g.Below(4)) {
             case 0:
                 break;  // exactly
             case 1:
                 b = Neighbour(b, g.Coin());
                 break;
             case 2:
                 b = WithExponent(b, Biased(b) + (g.Coin() ? 1 : -1));
                 break;
             default:
                 b.significand ^= g.Next() >> (1 + g.Below(63));  // the top bits cancel
                 b.significand |= kTop;
                 break;
         }
         return Pair{a, b};
     }},
    {"Halfway",
     [](Generator& g) {
         const Bits a = g.Ordinary();
         if (g.Coin()) {
             // b is one half, or three halves, of a's last place: a tie for the sum.
             const int shift = g.Coin() ? 64 : 63;
             Bits b{static_cast<std::uint16_t>(g.Sign() | (Biased(a) - shift)),
                    g.Coin() ? kTop : kTop | (kTop >> 1)};
             return Pair{a, b};
         }
         // Two odd 33-bit significands: the product has 65 or 66 bits, a tie
         // whenever it has 65.
         auto odd33 = [&g] { return ((g.Next() >> 31) | (std::uint64_t{1} << 32) | 1) << 31; };
         return Pair{Bits{static_cast<std::uint16_t>(g.Sign() | (kBias + 5)), odd33()},
                     Bits{static_cast<std::uint16_t>(g.Sign() | (kBias - 7)), odd33()}};
     }},
    {"OverflowUnderflow",
     [](Generator& g) {
         // Exponents whose product or quotient lands within a few steps of
         // the largest finite value or of the denormals and below.
         const Bits a = g.Normal(1 + static_cast<int>(g.Below(0x7FFE)));
         const int target = g.Coin() ? 0x7FFE : -static_cast<int>(g.Below(70));
         const int delta = static_cast<int>(g.Below(5)) - 2;
         int eb = 0;
         if (g.Coin()) {
             eb = target + delta - Biased(a) + kBias;  // a * b
         } else {
             eb = Biased(a) + kBias - target - delta;  // a / b
         }
         if (eb < 1 || eb > 0x7FFE) eb = 1 + static_cast<int>(g.Below(0x7FFE));
         return Pair{a, g.Normal(eb)};
     }},
    {"Denormals",
     [](Generator& g) {
         auto small = [&g]() -> Bits {
             if (g.Coin()) return Bits{g.Sign(), g.Next() >> g.Below(64)};
             return g.Normal(1 + static_cast<int>(g.Below(64)));
         };
         Bits a = small();
         Bits b = g.Coin() ? small() : g.Ordinary();
         if (g.Coin()) b.significand = kTop;  // a power of two: exact scaling into the denormals
         return Pair{a, b};
     }},
    {"NearIntegerRange",
     [](Generator& g) {
         // Around 2^63 and small whole numbers, for truncation and Round.
         const int biased = g.Coin() ? kBias + 60 + static_cast<int>(g.Below(6))
                                     : kBias - 2 + static_cast<int>(g.Below(8));
         Bits a = g.Normal(biased);
         if (g.Coin()) a.significand &= ~std::uint64_t{0} << g.Below(64);  // near whole and halves
         a.significand |= kTop;
         return Pair{a, g.Ordinary()};
     }},
};

// FNV-1a, so a class's stream is the same with every standard library.
std::uint64_t NameHash(const char* name) {
    std::uint64_t h = 0xCBF29CE484222325;
    for (; *name != '\0'; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 0x100000001B3;
    return h;
}

class SoftExtendedDifferential : public ::testing::TestWithParam<OperandClass> {};

void PrintTo(const OperandClass& c, std::ostream* os) { *os << c.name; }

TEST_P(SoftExtendedDifferential, EveryOperationEqualsTheX87Unit) {
    const OperandClass& c = GetParam();
    const std::uint64_t pairs = EnvironmentCount("LOTSPLIT_DIFFERENTIAL_PAIRS", kDefaultPairs);
    const std::uint64_t seed = EnvironmentCount("LOTSPLIT_DIFFERENTIAL_SEED", 20261216);
    Generator g(seed ^ NameHash(c.name));  // each class its own stream

    using numbers::oracle::Binary;
    std::uint64_t operations = 0;
    int mismatches = 0;
    std::string detail;
    auto note = [&](bool same) {
        ++operations;
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << c.name << ", seed " << seed << ": " << detail;
    };
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < pairs; ++i) {
        Pair p = c.make(g);
        if (g.Coin()) std::swap(p.a, p.b);
        for (int op = 0; op < static_cast<int>(Binary::kCount); ++op) {
            note(numbers::oracle::CheckBinary(static_cast<Binary>(op), p.a, p.b, &detail));
        }
        // The six comparisons, negation, Abs, IsNaN, IsFinite, IsInf,
        // truncation, Round, and the integer conversions count one each.
        note(numbers::oracle::CheckCompare(p.a, p.b, &detail));
        operations += 5;
        note(numbers::oracle::CheckUnary(p.a, &detail));
        operations += 6;
        note(numbers::oracle::CheckFromInteger(
            g.Coin() ? p.a.significand : p.a.significand >> g.Below(64), &detail));
        operations += 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %llu pairs, %llu operations, %d mismatches, %.1f s (seed %llu)\n", c.name,
                static_cast<unsigned long long>(pairs), static_cast<unsigned long long>(operations),
                mismatches, seconds, static_cast<unsigned long long>(seed));
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, SoftExtendedDifferential, ::testing::ValuesIn(kClasses),
                         row_name::Printed());

#else

TEST(SoftExtendedDifferential, EveryOperationEqualsTheX87Unit) {
    GTEST_SKIP() << "this CPU has no x87 unit to compare the software type with";
}

#endif

}  // namespace
