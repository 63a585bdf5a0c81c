// The exact number text's fixed-capacity big integer: a value of its whole
// capacity, and the checking builds stopping where a result would not fit.
#include "numbers/bigint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using numbers::detail::BigUint;

constexpr int kBits = 64 * BigUint::kLimbs;

// The largest value the capacity holds: 2^kBits - 1.
BigUint Full() {
    const std::vector<BigUint::Limb> ones(BigUint::kLimbs, ~BigUint::Limb{0});
    BigUint x;
    x.Assign(ones);
    return x;
}

TEST(BigUint, HoldsAValueOfItsWholeCapacity) {
    BigUint top(BigUint::Limb{1} << 63);  // 2^(kBits-1): the top bit of the top limb
    top.ShiftLeft(kBits - 64);
    EXPECT_EQ(top.BitLength(), kBits);
    BigUint full = Full();
    EXPECT_EQ(full.BitLength(), kBits);
    full.Sub(top);  // 2^(kBits-1) - 1
    EXPECT_EQ(full.BitLength(), kBits - 1);
    full.Add(BigUint(1));
    EXPECT_EQ(Compare(full, top), 0);
}

#if LOTSPLIT_BIGINT_CHECKS
// Debug and fuzzing builds stop where a result would need one limb more.
TEST(BigUintDeathTest, StopsWhereAResultWouldNotFit) {
    const char* kMessage = "BigUint: 193 limbs needed, capacity 192";
    EXPECT_DEATH(
        {
            BigUint x(1);
            x.ShiftLeft(kBits);
        },
        kMessage);
    EXPECT_DEATH(
        {
            BigUint x(3);
            x.ShiftLeft(kBits - 1);
        },
        kMessage);
    EXPECT_DEATH(
        {
            BigUint x = Full();
            x.MulSmall(2);
        },
        kMessage);
    EXPECT_DEATH(
        {
            BigUint x = Full();
            x.Add(BigUint(1));
        },
        kMessage);
    EXPECT_DEATH(
        {
            BigUint x;
            x.Assign(std::vector<BigUint::Limb>(BigUint::kLimbs + 1, 1));
        },
        kMessage);
}
#endif

}  // namespace
