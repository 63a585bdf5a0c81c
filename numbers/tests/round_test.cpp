// Round: halves, near halves, the edges of the 64-bit range, values that are
// not finite, and no trap with the exceptions unmasked.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using numbers::extended;
using numbers::Round;
using namespace numbers::testing;

// Rounds extended values to 64-bit integers and compares them with tables of exact answers, each
// table feeding the same test body. That body clears the floating-point flags, calls Round and
// then, where the platform has flags, requires that no error flag was raised. kMin has two roles
// here: it is the true result for minus 2^63 and also the answer for NaN, infinities and results
// outside the range. A separate test repeats the hardest inputs with exceptions unmasked.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
const extended kInf = Infinity();

struct RoundCase {
    const char* name;
    extended x;
    std::int64_t expected;
};

// Prints the label instead of the number, since neighbours such as 0.5 and 0.5 minus 2^-65 would
// look alike in a short decimal form.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTable, GivesTheNearestWholeNumberTiesToEven) {
    const RoundCase& c = GetParam();
    numbers::testing::UnderBothEnvironments([&] {
        // The flags are sticky, so one left by earlier arithmetic would fail the check below. The
        // clearing has to stay directly before the call to Round.
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(Round(c.x), c.expected);
        // No invalid operation even for what cannot be converted: an
        // out-of-range conversion would raise it (and trap when unmasked).
        // WebAssembly has no exception flags: its <cfenv> names none.
#if defined(FE_INVALID) && defined(FE_OVERFLOW) && defined(FE_DIVBYZERO)
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO));
#endif
    });
}

// Halves are exact in binary, so these are real ties: 2.5 lies between 2 and 3 and goes to the
// even 2, while 3.5 goes to 4. Adding a half and truncating would give 3 for 2.5.
INSTANTIATE_TEST_SUITE_P(
    Halves, RoundTable,
    ::testing::Values(RoundCase{"0.5", Decimal(5, 1), 0}, RoundCase{"1.5", Decimal(15, 1), 2},
                      RoundCase{"2.5", Decimal(25, 1), 2}, RoundCase{"3.5", Decimal(35, 1), 4},
                      RoundCase{"minus 2.5", -Decimal(25, 1), -2},
                      RoundCase{"minus 3.5", -Decimal(35, 1), -4},
                      RoundCase{"minus 0.5", -Decimal(5, 1), 0},
                      RoundCase{"4.5", Decimal(45, 1), 4}, RoundCase{"5.5", Decimal(55, 1), 6},
                      RoundCase{"minus 1.5", -Decimal(15, 1), -2}),
    row_name::Printed());

// The offsets are one unit in the last place of a 64-bit significand: 2^-65 just below 0.5, 2^-64
// just above it and 2^-62 around 2.5. Adding a half first would fail here: 0.5 - 2^-65 + 0.5 is
// itself a tie that rounds up to 1, where 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    NearHalves, RoundTable,
    ::testing::Values(
        // The neighbours of 0.5 and 2.5: rounding must not wobble at a tie.
        RoundCase{"just below 0.5", Decimal(5, 1) - PowerOfTwo(-65), 0},
        RoundCase{"just above 0.5", Decimal(5, 1) + PowerOfTwo(-64), 1},
        RoundCase{"just below 2.5", Decimal(25, 1) - PowerOfTwo(-62), 2},
        RoundCase{"just above 2.5", Decimal(25, 1) + PowerOfTwo(-62), 3},
        RoundCase{"just below minus 2.5", -Decimal(25, 1) - PowerOfTwo(-62), -3},
        RoundCase{"zero", extended(0), 0}, RoundCase{"minus zero", -extended(0), 0},
        RoundCase{"smallest subnormal", SmallestSubnormal(), 0},
        RoundCase{"14.17", Decimal(1417476155, 8), 14}, RoundCase{"minus 0.6", -Decimal(6, 1), -1}),
    row_name::Printed());

// Halving an odd 64-bit integer gives an exact tie at the edge of the range. (2^64 - 3) / 2 goes
// to the even 9223372036854775806, but (2^64 - 1) / 2 goes up to 2^63, which does not fit, so kMin
// is expected. Its negative rounds to minus 2^63, where kMin is the genuine result.
INSTANTIATE_TEST_SUITE_P(
    RangeEdges, RoundTable,
    ::testing::Values(
        RoundCase{"9223372036854775806.5", (extended(18446744073709551613u) / 2),
                  9223372036854775806},
        RoundCase{"9223372036854775807.5", (extended(18446744073709551615u) / 2), kMin},
        RoundCase{"9223372036854775807", extended(9223372036854775807), kMax},
        RoundCase{"2^63", PowerOfTwo(63), kMin},
        RoundCase{"minus 9223372036854775806.5", -(extended(18446744073709551613u) / 2),
                  -9223372036854775806},
        RoundCase{"minus 9223372036854775807.5", -(extended(18446744073709551615u) / 2), kMin},
        RoundCase{"minus 9223372036854775807", -extended(9223372036854775807), -kMax},
        RoundCase{"minus 2^63", -PowerOfTwo(63), kMin},
        RoundCase{"2^62 + 0.5", PowerOfTwo(62) + Decimal(5, 1), 4611686018427387904},
        RoundCase{"2^62 + 1.5", PowerOfTwo(62) + Decimal(15, 1), 4611686018427387906},
        RoundCase{"1e19", extended(10000000000000000000u), kMin},
        RoundCase{"minus 1e19", -extended(10000000000000000000u), kMin},
        RoundCase{"minus 2^63 minus 1", -PowerOfTwo(63) - extended(1), kMin},
        RoundCase{"largest finite", Largest(), kMin},
        RoundCase{"minus largest finite", -Largest(), kMin}),
    row_name::Printed());

// The sign makes no difference here: both infinities and both NaNs give kMin.
INSTANTIATE_TEST_SUITE_P(NotFinite, RoundTable,
                         ::testing::Values(RoundCase{"plus infinity", kInf, kMin},
                                           RoundCase{"minus infinity", -kInf, kMin},
                                           RoundCase{"NaN", QuietNaN(), kMin},
                                           RoundCase{"negative NaN", -QuietNaN(), kMin}),
                         row_name::Printed());

#ifdef LOTSPLIT_HAVE_CONTROL_WORDS
// Round is called with invalid operations and overflow unmasked (the word
// start-up passes through): it must not trap on anything it cannot convert.
TEST(Round, NeverTrapsWithInvalidAndOverflowUnmasked) {
    numbers::testing::ScopedDefaultEnvironment scope;
    numbers::testing::ScopedDefaultEnvironment::Load(numbers::kDefaultControlWord, 0x1F80);
    const extended nan = QuietNaN();
    const extended inf = kInf;
    // Setting the top significand bit alone makes the significand 1, and 16383 is the exponent
    // bias, so the value is a pure power of two.
    const extended big = Bits(16383 + 13287, std::uint64_t{1} << 63);  // 2^13287, about 1e4000
    EXPECT_EQ(Round(nan), kMin);
    EXPECT_EQ(Round(inf), kMin);
    EXPECT_EQ(Round(-inf), kMin);
    EXPECT_EQ(Round(big), kMin);
    // This operand is still below 2^63 and leaves the range only once rounded, so a range check on
    // the unrounded value alone would miss it.
    EXPECT_EQ(Round((extended(18446744073709551615u) / 2)), kMin);
    // An ordinary tie must still round to even in this environment.
    EXPECT_EQ(Round(-Decimal(25, 1)), -2);
}
#endif

}  // namespace
