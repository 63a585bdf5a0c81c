#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"

namespace {

using numbers::extended;
using numbers::Round;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr extended kInf = std::numeric_limits<extended>::infinity();

struct RoundCase {
    const char* name;
    extended x;
    std::int64_t expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTable, GivesTheNearestWholeNumberTiesToEven) {
    const RoundCase& c = GetParam();
    numbers::testing::UnderBothEnvironments([&] {
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(Round(c.x), c.expected);
        // No invalid operation even for what cannot be converted: an
        // out-of-range conversion would raise it (and trap when unmasked).
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO));
    });
}

INSTANTIATE_TEST_SUITE_P(Halves, RoundTable,
                         ::testing::Values(RoundCase{"0.5", 0.5L, 0}, RoundCase{"1.5", 1.5L, 2},
                                           RoundCase{"2.5", 2.5L, 2}, RoundCase{"3.5", 3.5L, 4},
                                           RoundCase{"minus 2.5", -2.5L, -2},
                                           RoundCase{"minus 3.5", -3.5L, -4},
                                           RoundCase{"minus 0.5", -0.5L, 0},
                                           RoundCase{"4.5", 4.5L, 4}, RoundCase{"5.5", 5.5L, 6},
                                           RoundCase{"minus 1.5", -1.5L, -2}));

INSTANTIATE_TEST_SUITE_P(
    NearHalves, RoundTable,
    ::testing::Values(
        // The neighbours of 0.5 and 2.5: rounding must not wobble at a tie.
        RoundCase{"just below 0.5", 0.5L - 0x1p-65L, 0},
        RoundCase{"just above 0.5", 0.5L + 0x1p-64L, 1},
        RoundCase{"just below 2.5", 2.5L - 0x1p-62L, 2},
        RoundCase{"just above 2.5", 2.5L + 0x1p-62L, 3},
        RoundCase{"just below minus 2.5", -2.5L - 0x1p-62L, -3}, RoundCase{"zero", 0.0L, 0},
        RoundCase{"minus zero", -0.0L, 0},
        RoundCase{"smallest subnormal", std::numeric_limits<extended>::denorm_min(), 0},
        RoundCase{"14.17", 14.17476155L, 14}, RoundCase{"minus 0.6", -0.6L, -1}));

INSTANTIATE_TEST_SUITE_P(
    RangeEdges, RoundTable,
    ::testing::Values(
        RoundCase{"9223372036854775806.5", 9223372036854775806.5L, 9223372036854775806},
        RoundCase{"9223372036854775807.5", 9223372036854775807.5L, kMin},
        RoundCase{"9223372036854775807", 9223372036854775807.0L, kMax},
        RoundCase{"2^63", 0x1p63L, kMin},
        RoundCase{"minus 9223372036854775806.5", -9223372036854775806.5L, -9223372036854775806},
        RoundCase{"minus 9223372036854775807.5", -9223372036854775807.5L, kMin},
        RoundCase{"minus 9223372036854775807", -9223372036854775807.0L, -kMax},
        RoundCase{"minus 2^63", -0x1p63L, kMin},
        RoundCase{"2^62 + 0.5", 0x1p62L + 0.5L, 4611686018427387904},
        RoundCase{"2^62 + 1.5", 0x1p62L + 1.5L, 4611686018427387906},
        RoundCase{"1e19", 1e19L, kMin}, RoundCase{"minus 1e19", -1e19L, kMin},
        RoundCase{"minus 2^63 minus 1", -0x1p63L - 1.0L, kMin},
        RoundCase{"largest finite", std::numeric_limits<extended>::max(), kMin},
        RoundCase{"minus largest finite", -std::numeric_limits<extended>::max(), kMin}));

INSTANTIATE_TEST_SUITE_P(
    NotFinite, RoundTable,
    ::testing::Values(RoundCase{"plus infinity", kInf, kMin},
                      RoundCase{"minus infinity", -kInf, kMin},
                      RoundCase{"NaN", std::numeric_limits<extended>::quiet_NaN(), kMin},
                      RoundCase{"negative NaN", -std::numeric_limits<extended>::quiet_NaN(),
                                kMin}));

// Round is called with invalid operations and overflow unmasked (the word
// start-up passes through): it must not trap on anything it cannot convert.
TEST(Round, NeverTrapsWithInvalidAndOverflowUnmasked) {
    numbers::testing::ScopedDefaultEnvironment scope;
    numbers::testing::ScopedDefaultEnvironment::Load(numbers::kDefaultControlWord, 0x1F80);
    volatile extended nan = std::numeric_limits<extended>::quiet_NaN();
    volatile extended inf = kInf;
    volatile extended big = 1e4000L;
    EXPECT_EQ(Round(nan), kMin);
    EXPECT_EQ(Round(inf), kMin);
    EXPECT_EQ(Round(-inf), kMin);
    EXPECT_EQ(Round(big), kMin);
    EXPECT_EQ(Round(9223372036854775807.5L), kMin);
    EXPECT_EQ(Round(-2.5L), -2);
}

}  // namespace
