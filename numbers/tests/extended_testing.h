// Helpers shared by the number tests: exact comparison of extended values
// and running a check under both floating-point environments the library
// must work in.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "numbers/numbers.h"

namespace numbers::testing {

// The 80 meaningful bits of an extended value (the rest of its storage is
// padding with no defined content).
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits BitsOf(extended x) {
    ExtendedBits b;
    std::memcpy(&b.significand, &x, sizeof b.significand);
    std::memcpy(&b.sign_exponent, reinterpret_cast<const unsigned char*>(&x) + 8,
                sizeof b.sign_exponent);
    return b;
}

inline std::ostream& operator<<(std::ostream& os, const ExtendedBits& b) {
    const auto flags = os.flags();
    os << std::hex << "0x" << b.sign_exponent << ":" << b.significand;
    os.flags(flags);
    return os;
}

// Equal bit for bit (so 0 and -0 differ, and one NaN equals the same NaN).
#define EXPECT_SAME_EXTENDED(expected, actual)                                          \
    EXPECT_EQ(::numbers::testing::BitsOf(expected), ::numbers::testing::BitsOf(actual)) \
        << "expected " << static_cast<long double>(expected) << ", got "                \
        << static_cast<long double>(actual)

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

// Runs check once in the calculator's environment (which the global test
// environment puts in force) and once in the process default.
template <class Check>
void UnderBothEnvironments(Check check) {
    {
        SCOPED_TRACE("calculator environment");
        ASSERT_EQ(ReadControlWord(), kCalculatorControlWord);
        check();
    }
    {
        SCOPED_TRACE("default environment");
        ScopedDefaultEnvironment scope;
        ASSERT_EQ(ReadControlWord(), kLinuxDefaultControlWord);
        check();
    }
}

}  // namespace numbers::testing
