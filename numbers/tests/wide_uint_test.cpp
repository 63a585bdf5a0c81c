// The 128-bit arithmetic in 64-bit halves, held against the compiler's own
// 128-bit integer where there is one: edge operands (all ones, the 32- and
// 64-bit boundaries where carries and borrows cross) and random ones.
#include "numbers/wide_uint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

#if defined(__SIZEOF_INT128__)

using numbers::wide::Uint128;
using numbers::wide::Uint128Halves;
using Native = unsigned __int128;

constexpr std::uint64_t kOnes = ~std::uint64_t{0};

std::vector<std::uint64_t> Operands() {
    std::vector<std::uint64_t> v = {0,
                                    1,
                                    2,
                                    3,
                                    0xFFFFFFFFu,
                                    std::uint64_t{1} << 32,
                                    (std::uint64_t{1} << 32) + 1,
                                    0xFFFFFFFF00000000u,
                                    0x00000000FFFFFFFFu,
                                    0x7FFFFFFFFFFFFFFFu,
                                    std::uint64_t{1} << 63,
                                    (std::uint64_t{1} << 63) + 1,
                                    kOnes - 1,
                                    kOnes};
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 24; ++i) v.push_back(random());
    // Short values too, where the upper 32-bit digits are zero.
    for (int i = 0; i < 6; ++i) v.push_back(random() >> (8 * (i + 2)));
    return v;
}

Native ToNative(Uint128Halves v) { return (static_cast<Native>(v.High()) << 64) | v.Low(); }
Uint128Halves FromNative(Native v) {
    return Uint128Halves::FromHalves(static_cast<std::uint64_t>(v >> 64),
                                     static_cast<std::uint64_t>(v));
}

// Every 128-bit value whose halves are two of the operands.
std::vector<Native> WideOperands() {
    const auto halves = Operands();
    std::vector<Native> v;
    for (std::size_t i = 0; i < halves.size(); i += 3)
        for (std::uint64_t low : halves) v.push_back((static_cast<Native>(halves[i]) << 64) | low);
    return v;
}

TEST(WideUint, TheProductOfTwoLimbsIsExact) {
    const auto operands = Operands();
    for (std::uint64_t a : operands) {
        for (std::uint64_t b : operands) {
            const Native expected = static_cast<Native>(a) * b;
            EXPECT_EQ(ToNative(Uint128Halves::Multiply(a, b)), expected) << a << " * " << b;
            const Uint128 chosen = Uint128::Multiply(a, b);
            EXPECT_EQ(chosen.High(), static_cast<std::uint64_t>(expected >> 64)) << a << " * " << b;
            EXPECT_EQ(chosen.Low(), static_cast<std::uint64_t>(expected)) << a << " * " << b;
        }
    }
}

TEST(WideUint, SumsDifferencesMasksAndOrderMatchModulo2To128) {
    const auto operands = WideOperands();
    for (Native a : operands) {
        for (Native b : operands) {
            const Uint128Halves x = FromNative(a);
            const Uint128Halves y = FromNative(b);
            ASSERT_EQ(ToNative(x + y), a + b);
            ASSERT_EQ(ToNative(x - y), a - b);
            ASSERT_EQ(ToNative(x & y), a & b);
            ASSERT_EQ(x == y, a == b);
            ASSERT_EQ(x < y, a < b);
            ASSERT_EQ(x >= y, a >= b);
        }
    }
}

TEST(WideUint, ShiftsByEveryCount) {
    for (Native a : WideOperands()) {
        const Uint128Halves x = FromNative(a);
        for (int n = 0; n < 128; ++n) {
            ASSERT_EQ(ToNative(x << n), a << n) << n;
            ASSERT_EQ(ToNative(x >> n), a >> n) << n;
        }
    }
}

// a / d for every divisor and a high half below it (so the quotient fits a
// limb): the top of the range, the bottom, and random values between.
TEST(WideUint, DividesByALimbWhenTheQuotientFits) {
    const auto operands = Operands();
    std::mt19937_64 random(1216);
    for (std::uint64_t d : operands) {
        if (d == 0) continue;
        std::vector<std::uint64_t> highs = {0, d - 1, d / 2, random() % d, random() % d};
        for (std::uint64_t high : highs) {
            for (std::uint64_t low : operands) {
                const Native a = (static_cast<Native>(high) << 64) | low;
                const auto expected = static_cast<std::uint64_t>(a / d);
                ASSERT_EQ(DivideToLimb(FromNative(a), d), expected)
                    << high << ":" << low << " / " << d;
                ASSERT_EQ(DivideToLimb(Uint128::FromHalves(high, low), d), expected);
            }
        }
    }
}

#else

TEST(WideUint, NeedsANativeIntegerToCompareWith) {
    GTEST_SKIP() << "no 128-bit integer on this compiler";
}

#endif

}  // namespace
