#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"

namespace {

using numbers::extended;

// Every test in numbers_tests runs in the calculator's environment, as the
// program does after start-up. Tests that also need the process default use
// numbers::testing::ScopedDefaultEnvironment or UnderBothEnvironments.
class CalculatorEnvironment : public ::testing::Environment {
public:
    void SetUp() override { numbers::SetArithmeticEnvironment(); }
};

[[maybe_unused]] ::testing::Environment* const kCalculatorEnvironment =
    ::testing::AddGlobalTestEnvironment(new CalculatorEnvironment);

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

TEST(ArithmeticEnvironment, PendingExceptionFlagsDoNotTrapWhileItIsSet) {
    numbers::testing::ScopedDefaultEnvironment scope;
    // Flags left set by earlier work: the intermediate word 1332 unmasks
    // invalid, division by zero and overflow, which must not fire on them.
    volatile extended big = std::numeric_limits<extended>::max();
    volatile extended zero = 0.0L;
    volatile extended inf = big * big;
    volatile extended nan = zero * inf;
    volatile extended div = big / zero;
    (void)nan;
    (void)div;
    ASSERT_TRUE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));

    numbers::SetArithmeticEnvironment();
    volatile extended after = big * 2.0L;  // an x87 instruction after the loads
    EXPECT_TRUE(std::isinf(after));
    EXPECT_EQ(numbers::ReadControlWord(), 0x133F);
}

TEST(ArithmeticEnvironment, LimitsGiveInfinitiesAndNansWithoutATrap) {
    ASSERT_EQ(numbers::ReadControlWord(), numbers::kCalculatorControlWord);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile extended big = std::numeric_limits<extended>::max();
    volatile extended zero = 0.0L;

    const extended overflow = big * big;
    EXPECT_TRUE(std::isinf(overflow) && overflow > 0);
    const extended negative_overflow = -big * big;
    EXPECT_TRUE(std::isinf(negative_overflow) && negative_overflow < 0);
    EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));

    const extended invalid = zero * overflow;
    EXPECT_TRUE(std::isnan(invalid));
    EXPECT_TRUE(std::isnan(invalid * 2.0L));  // a NaN stays a NaN
    EXPECT_TRUE(std::isnan(overflow - overflow));
    EXPECT_TRUE(std::isnan(zero / zero));
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));

    // Underflow: down through the subnormals to zero, keeping the sign.
    volatile extended tiny = std::numeric_limits<extended>::min();
    const extended subnormal = tiny / 4.0L;
    EXPECT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
    EXPECT_EQ(subnormal * 4.0L, tiny);
    const extended vanished = -tiny * tiny;
    EXPECT_EQ(vanished, 0.0L);
    EXPECT_TRUE(std::signbit(vanished));

    // The vector unit is masked too (doubles go through SSE).
    volatile double dbig = std::numeric_limits<double>::max();
    volatile double dzero = 0.0;
    EXPECT_TRUE(std::isinf(dbig * dbig));
    EXPECT_TRUE(std::isnan(dzero / dzero));
}

TEST(ArithmeticEnvironment, OperationsRoundToExtendedWithTiesToEven) {
    // 1 + 2^-64 lies halfway between 1 and its successor 1 + 2^-63: ties go
    // to the even one, 1. Under double precision control both would be 1,
    // so also check that 2^-63 is kept (a 64-bit significand).
    volatile extended one = 1.0L;
    volatile extended half_ulp = 0x1p-64L;
    volatile extended ulp = 0x1p-63L;
    EXPECT_EQ(one + half_ulp, 1.0L);
    EXPECT_EQ(one + ulp, 1.0L + 0x1p-63L);
    EXPECT_EQ((one + ulp) + half_ulp, 1.0L + 0x1p-62L);  // odd neighbour: up to even
    EXPECT_NE(one + ulp, 1.0L);
}

}  // namespace
