// Helpers shared by the number tests: exact comparison of extended values,
// values written exactly (from bits, integers and short decimals) and
// running a check under both floating-point environments the library must
// work in.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "numbers/numbers.h"

namespace numbers::testing {

// The 80 bits of an extended value.
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits BitsOf(extended x) {
    const ExtendedBytes b = ToBytes(x);
    ExtendedBits bits;
    for (int i = 7; i >= 0; --i) bits.significand = (bits.significand << 8) | b[i];
    bits.sign_exponent = static_cast<std::uint16_t>(b[8] | (b[9] << 8));
    return bits;
}

inline std::ostream& operator<<(std::ostream& os, const ExtendedBits& b) {
    const auto flags = os.flags();
    os << std::hex << "0x" << b.sign_exponent << ":" << b.significand;
    os.flags(flags);
    return os;
}

// The value with these bits.
inline extended Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
    ExtendedBytes b{};
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(sign_exponent);
    b[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
    return FromBytes(b);
}

// 2^k, for -16445 <= k <= 16383.
inline extended PowerOfTwo(int k) {
    if (k >= -16382) return Bits(static_cast<std::uint16_t>(16383 + k), std::uint64_t{1} << 63);
    return Bits(0, std::uint64_t{1} << (k + 16445));
}

// The extended value nearest to digits / 10^decimals (decimals <= 19): both
// operands are exact, so the one rounding of the quotient is the nearest.
inline extended Decimal(std::uint64_t digits, int decimals) {
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return extended(digits) / extended(scale);
}

// Near x as a double, for checks of magnitude only.
inline double ApproxDouble(extended x) {
    if (IsNaN(x)) return std::numeric_limits<double>::quiet_NaN();
    const ExtendedBits b = BitsOf(x);
    const int biased = b.sign_exponent & 0x7FFF;
    const double magnitude =
        std::ldexp(static_cast<double>(b.significand), (biased == 0 ? 1 : biased) - 16383 - 63);
    return (b.sign_exponent & 0x8000) != 0 ? -magnitude : magnitude;
}

#ifdef LOTSPLIT_HAVE_X87_EXTENDED
// The value the x87 unit holds, for checks against the C library's long double.
inline extended FromX87(long double v) {
    return FromBytes(BytesOf(X87Extended::FromLongDouble(v)));
}
#endif

inline extended Infinity() { return extended::Infinity(); }
inline extended QuietNaN() { return Bits(0x7FFF, 0xC000000000000000); }
inline extended SignallingNaN() { return Bits(0x7FFF, 0xA000000000000000); }
inline extended Largest() { return Bits(0x7FFE, ~std::uint64_t{0}); }
inline extended SmallestNormal() { return Bits(0x0001, std::uint64_t{1} << 63); }
inline extended SmallestSubnormal() { return Bits(0x0000, 1); }

}  // namespace numbers::testing

namespace numbers {
// Test output shows a value as its bits.
inline void PrintTo(const extended& x, std::ostream* os) { *os << testing::BitsOf(x); }
}  // namespace numbers

// Equal bit for bit (so 0 and -0 differ, and one NaN equals the same NaN).
#define EXPECT_SAME_EXTENDED(expected, actual) \
    EXPECT_EQ(::numbers::testing::BitsOf(expected), ::numbers::testing::BitsOf(actual))

namespace numbers::testing {

#if defined(__x86_64__) && defined(__GNUC__)
#define LOTSPLIT_HAVE_CONTROL_WORDS 1

// The process default of Linux/glibc: x87 control word 037F (033F as
// ReadControlWord reports it, without the reserved bit 6), MXCSR 1F80.
// Loaded by hand: glibc's fesetenv keeps or drops bit 12 of the word as it
// likes. The words in force before are put back when it goes out of scope.
class ScopedDefaultEnvironment {
public:
    ScopedDefaultEnvironment() {
        asm volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(saved_cw_), "=m"(saved_mxcsr_) : : "memory");
        Load(0x037F, 0x1F80);
    }
    ~ScopedDefaultEnvironment() { Load(saved_cw_, saved_mxcsr_); }
    ScopedDefaultEnvironment(const ScopedDefaultEnvironment&) = delete;
    ScopedDefaultEnvironment& operator=(const ScopedDefaultEnvironment&) = delete;

    // Clears pending x87 flags first, so a word that unmasks them cannot trap.
    static void Load(std::uint16_t cw, std::uint32_t mxcsr) {
        asm volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw), "m"(mxcsr) : "memory");
    }

private:
    std::uint16_t saved_cw_ = 0;
    std::uint32_t saved_mxcsr_ = 0;
};

inline constexpr std::uint16_t kLinuxDefaultControlWord = 0x033F;
#endif

// Runs check once in the calculator's environment (which the global test
// environment puts in force) and, where the CPU has control words, once in
// the process default.
template <class Check>
void UnderBothEnvironments(Check check) {
    {
        SCOPED_TRACE("calculator environment");
        ASSERT_EQ(ReadControlWord(), kCalculatorControlWord);
        check();
    }
#ifdef LOTSPLIT_HAVE_CONTROL_WORDS
    {
        SCOPED_TRACE("default environment");
        ScopedDefaultEnvironment scope;
        ASSERT_EQ(ReadControlWord(), kLinuxDefaultControlWord);
        check();
    }
#endif
}

}  // namespace numbers::testing
