// The arithmetic environment of a press: the control words, no traps, and
// extended rounding with ties to even.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"

namespace {

using numbers::extended;
using namespace numbers::testing;

// Every test in numbers_tests runs in the calculator's environment, as the
// program does after start-up. Tests that also need the process default use
// numbers::testing::ScopedDefaultEnvironment or UnderBothEnvironments.
class CalculatorEnvironment : public ::testing::Environment {
public:
    void SetUp() override { numbers::SetArithmeticEnvironment(); }
};

[[maybe_unused]] ::testing::Environment* const kCalculatorEnvironment =
    ::testing::AddGlobalTestEnvironment(new CalculatorEnvironment);

#ifdef LOTSPLIT_HAVE_CONTROL_WORDS

TEST(ArithmeticEnvironment, LoadsTheCalculatorControlWords) {
    numbers::testing::ScopedDefaultEnvironment scope;
    ASSERT_EQ(numbers::ReadControlWord(), numbers::testing::kLinuxDefaultControlWord);
    // Unmasked traps elsewhere must not survive: start from invalid unmasked.
    numbers::testing::ScopedDefaultEnvironment::Load(0x037F, 0x1900);
    ASSERT_EQ(numbers::ReadMxcsr(), 0x1900u);

    numbers::SetArithmeticEnvironment();
    EXPECT_EQ(numbers::ReadControlWord(), 0x133F);
    EXPECT_EQ(numbers::ReadMxcsr(), 0x1F80u);
}

// The x87 unit itself, under the words loaded: exceptions raise flags and
// never trap. The software type raises no flags, so these hold for the
// x87 one only.
TEST(ArithmeticEnvironment, PendingExceptionFlagsDoNotTrapWhileItIsSet) {
    numbers::testing::ScopedDefaultEnvironment scope;
    // Flags left set by earlier work: the intermediate word 1332 unmasks
    // invalid, division by zero and overflow, which must not fire on them.
    volatile long double big = __LDBL_MAX__;
    volatile long double zero = 0;
    volatile long double inf = big * big;
    volatile long double nan = zero * inf;
    volatile long double div = big / zero;
    (void)nan;
    (void)div;
    ASSERT_TRUE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));

    numbers::SetArithmeticEnvironment();
    volatile long double after = big * 2;  // an x87 instruction after the loads
    EXPECT_TRUE(after > big);
    EXPECT_EQ(numbers::ReadControlWord(), 0x133F);
}

TEST(ArithmeticEnvironment, TheUnitRaisesFlagsWithoutATrap) {
    ASSERT_EQ(numbers::ReadControlWord(), numbers::kCalculatorControlWord);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double big = __LDBL_MAX__;
    volatile long double zero = 0;
    volatile long double overflow = big * big;
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
    volatile long double invalid = zero * overflow;
    (void)invalid;
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));

    // The vector unit is masked too (doubles go through SSE).
    volatile double dbig = __DBL_MAX__;
    volatile double dzero = 0.0;
    EXPECT_TRUE(dbig * dbig > dbig);
    EXPECT_TRUE(dzero / dzero != dzero / dzero);
}

#else

TEST(ArithmeticEnvironment, WithoutControlWordsTheCalculatorWordsReadBack) {
    // No x87 unit: nothing to load, and the arithmetic in force is always
    // the calculator's.
    numbers::SetArithmeticEnvironment();
    EXPECT_EQ(numbers::ReadControlWord(), numbers::kCalculatorControlWord);
    EXPECT_EQ(numbers::ReadMxcsr(), numbers::kCalculatorMxcsr);
}

#endif

// What every figure relies on, on either backend: limits give infinities,
// NaNs and gradual underflow.
TEST(ArithmeticEnvironment, LimitsGiveInfinitiesAndNans) {
    ASSERT_EQ(numbers::ReadControlWord(), numbers::kCalculatorControlWord);
    const extended big = Largest();
    const extended zero = extended(0);

    const extended overflow = big * big;
    EXPECT_TRUE(IsInf(overflow) && overflow > zero);
    const extended negative_overflow = -big * big;
    EXPECT_TRUE(IsInf(negative_overflow) && negative_overflow < zero);

    const extended invalid = zero * overflow;
    EXPECT_TRUE(IsNaN(invalid));
    EXPECT_TRUE(IsNaN(invalid * 2));  // a NaN stays a NaN
    EXPECT_TRUE(IsNaN(overflow - overflow));
    EXPECT_TRUE(IsNaN(zero / zero));
    EXPECT_TRUE(IsInf(big / zero));

    // Underflow: down through the subnormals to zero, keeping the sign.
    const extended tiny = SmallestNormal();
    const extended subnormal = tiny / 4;
    EXPECT_SAME_EXTENDED(Bits(0, std::uint64_t{1} << 61), subnormal);
    EXPECT_EQ(subnormal * 4, tiny);
    const extended vanished = -tiny * tiny;
    EXPECT_SAME_EXTENDED(-extended(0), vanished);
}

TEST(ArithmeticEnvironment, OperationsRoundToExtendedWithTiesToEven) {
    // 1 + 2^-64 lies halfway between 1 and its successor 1 + 2^-63: ties go
    // to the even one, 1. Under double precision control both would be 1,
    // so also check that 2^-63 is kept (a 64-bit significand).
    const extended one = extended(1);
    const extended half_ulp = PowerOfTwo(-64);
    const extended ulp = PowerOfTwo(-63);
    EXPECT_EQ(one + half_ulp, one);
    EXPECT_SAME_EXTENDED(Bits(16383, (std::uint64_t{1} << 63) | 1), one + ulp);
    EXPECT_SAME_EXTENDED(Bits(16383, (std::uint64_t{1} << 63) | 2),
                         (one + ulp) + half_ulp);  // odd neighbour: up to even
    EXPECT_NE(one + ulp, one);
}

}  // namespace
