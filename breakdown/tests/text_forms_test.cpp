// The text forms on values a press reaches only with contrived entries.
#include "breakdown/text_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using breakdown::extended;
using namespace numbers::testing;

const extended kInf = Infinity();
const extended kNan = QuietNaN();
// The smallest whole number is a legitimate result of RoundIfConvertible, so the tests must tell
// it apart from a failed conversion.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct TextCase {
    const char* input;
    const char* expected;
};

// GoogleTest finds this overload through the argument type and prints a row as its input text
// instead of as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.input; }

class CentsTextTable : public ::testing::TestWithParam<TextCase> {};

// Rounding works on the decimal digits as written. Held as a double, 1.005 lies slightly below its
// written value and would give 1.00, yet "1.005" must give "1.01".
TEST_P(CentsTextTable, RoundsTheWrittenDecimalsHalfAwayFromZero) {
    EXPECT_EQ(breakdown::CentsText(GetParam().input), GetParam().expected);
}

// The third decimal decides, so "0.0049999" stays at "0.00". A negative input that rounds to zero
// loses its minus: "-0.004" gives "0.00", but "-0.005" gives "-0.01".
INSTANTIATE_TEST_SUITE_P(Texts, CentsTextTable,
                         ::testing::Values(TextCase{"37.5", "37.50"}, TextCase{"-4.5", "-4.50"},
                                           TextCase{"1.005", "1.01"}, TextCase{"-1.005", "-1.01"},
                                           TextCase{"0", "0.00"}, TextCase{"7", "7.00"},
                                           TextCase{"-100", "-100.00"}, TextCase{"99.994", "99.99"},
                                           TextCase{"0.0049999", "0.00"},
                                           TextCase{"-0.004", "0.00"}, TextCase{"-0.005", "-0.01"},
                                           TextCase{"0.00001", "0.00"},
                                           // A carry runs through the nines into the whole part.
                                           TextCase{"9.995", "10.00"}, TextCase{"-9.995", "-10.00"},
                                           TextCase{"0.995", "1.00"},
                                           TextCase{"999999999999.999", "1000000000000.00"},
                                           TextCase{"12345678901234.6", "12345678901234.60"},
                                           TextCase{"1000000000000000", "1000000000000000.00"}),
                         row_name::Printed());

struct ValueCase {
    // Labels the row in test output, as the extended value itself would be hard to read there.
    const char* name;
    extended x;
    const char* expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class KiloTotalTable : public ::testing::TestWithParam<ValueCase> {};

// Strictly between -100 and 1000 a fixed text is cut to three characters; from those bounds
// outward the value is truncated to a whole number. Cutting there would lose size: "1000.5" would
// become "100" and "-100.2" would become "-10".
TEST_P(KiloTotalTable, GivesTheSizeOfTheTotal) {
    EXPECT_EQ(breakdown::KiloTotalWeight(GetParam().x), GetParam().expected);
}

// Decimal(n, k) is n divided by 10^k, so Decimal(56699, 3) is 56.699. Exponent forms and
// infinities must stay uncut, because three characters of "1E-6" would drop the exponent's digit.
// The small fixed value 0.00001 is still cut, to "0.0".
INSTANTIATE_TEST_SUITE_P(
    Totals, KiloTotalTable,
    ::testing::Values(ValueCase{"Cut", Decimal(56699, 3), "56.lbs"},
                      ValueCase{"CutBelow1000", Decimal(9999, 1), "999lbs"},
                      ValueCase{"Exactly1000", 1000, "1000lbs"},
                      ValueCase{"TruncatedAbove1000", Decimal(10005, 1), "1000lbs"},
                      ValueCase{"CutAboveMinus100", -Decimal(999, 1), "-99lbs"},
                      ValueCase{"ExactlyMinus100", -100, "-100lbs"},
                      ValueCase{"TruncatedBelowMinus100", -Decimal(1002, 1), "-100lbs"},
                      ValueCase{"Zero", 0, "0lbs"}, ValueCase{"NegativeZero", -extended(0), "0lbs"},
                      ValueCase{"SmallestFixed", Decimal(1, 5), "0.0lbs"},
                      ValueCase{"ExponentSmall", Decimal(1, 6), "1E-6lbs"},
                      ValueCase{"ExponentSmallNegative", -Decimal(15, 8), "-1.5E-7lbs"},
                      ValueCase{"ExponentLarge", extended(1000000000000000), "1E15lbs"},
                      // Fixed form that reads 1000000000000000; truncation keeps it below.
                      ValueCase{"LargestFixed", Decimal(9999999999999995, 1), "999999999999999lbs"},
                      ValueCase{"Infinity", kInf, "+Inflbs"},
                      ValueCase{"MinusInfinity", -kInf, "-Inflbs"}),
    row_name::Printed());

class WholeGramTable : public ::testing::TestWithParam<ValueCase> {};

// A weight that fits 64 bits is rounded, ties to even. One that does not fit keeps its own general
// text, so the smallest 64-bit number never stands in for it.
TEST_P(WholeGramTable, NeverShowsTheSentinel) {
    EXPECT_EQ(breakdown::WholeGramWeight(GetParam().x), GetParam().expected);
}

// 14.5 goes to the even 14, and -0.4 rounds to zero without a minus. 10^18 still fits 64 bits but
// is written in exponent form; 10^19 does not fit, and its literal needs the u suffix because it
// exceeds the signed range.
INSTANTIATE_TEST_SUITE_P(
    Weights, WholeGramTable,
    ::testing::Values(ValueCase{"Rounded", Decimal(566990462, 7), "57g"},
                      ValueCase{"TieToEven", Decimal(145, 1), "14g"},
                      ValueCase{"NegativeBelowHalf", -Decimal(4, 1), "0g"},
                      ValueCase{"WholeInExponentForm", extended(1000000000000000000), "1E18g"},
                      ValueCase{"BeyondWholeNumbers", extended(10000000000000000000u), "1E19g"},
                      ValueCase{"HugeNegative",
                                -(extended(1000000000000000) * extended(1000000000000000)) *
                                    Decimal(283495231, 7),
                                "-2.83495231E31g"},
                      ValueCase{"Infinity", kInf, "+Infg"},
                      ValueCase{"MinusInfinity", -kInf, "-Infg"}),
    row_name::Printed());

// BaseCell(x, 1) and ProCell(amount, x, 1): the cost of a portion is x.
struct CellCase {
    const char* name;
    // Affects the pro text only; BaseCell does not receive it.
    extended amount;
    extended cost;
    const char* base;
    const char* pro;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class MoneyCellTable : public ::testing::TestWithParam<CellCase> {};

// Both cells start from the same cost rounded to a whole number. In the first row 12.5 becomes 12,
// so the pro cell is 3 times 12, or 36.00, and not 37.50.
TEST_P(MoneyCellTable, ShowsOneWellFormedMoneyText) {
    const CellCase& c = GetParam();
    EXPECT_EQ(breakdown::BaseCell(c.cost, 1), c.base);
    EXPECT_EQ(breakdown::ProCell(c.amount, c.cost, 1), c.pro);
}

// Two decimals are kept below 10^15, and from there on the general text takes over. A product such
// as 2E-7 must become "$0.00" instead of an exponent form, and no zero may carry a minus. Infinity
// times zero gives NaN in the pro cell while the base cell still shows infinity.
INSTANTIATE_TEST_SUITE_P(
    Cells, MoneyCellTable,
    ::testing::Values(
        CellCase{"Whole", 3, Decimal(125, 1), "$12.00", "$36.00"},
        CellCase{"Fraction", Decimal(15, 1), 25, "$25.00", "$37.50"},
        CellCase{"HalfToEvenZero", -1, -Decimal(5, 1), "$0.00", "$0.00"},
        CellCase{"NegativeCost", 1, -Decimal(15, 1), "$-2.00", "$-2.00"},
        CellCase{"NegativeAmountZeroCost", -1, Decimal(25, 2), "$0.00", "$0.00"},
        CellCase{"TinyProduct", Decimal(2, 7), 1, "$1.00", "$0.00"},
        CellCase{"TinyNegativeProduct", -Decimal(2, 7), 1, "$1.00", "$0.00"},
        CellCase{"LargestTwoDecimals", 1, extended(999999999999999), "$999999999999999.00",
                 "$999999999999999.00"},
        CellCase{"FromTenToTheFifteen", 2, extended(1000000000000000), "$1E15", "$2E15"},
        // The largest cost with a whole number: its text is the general one.
        CellCase{"LargestConvertible", 1, (extended(18446744073709551613u) / 2),
                 "$9.22337203685478E18", "$9.22337203685478E18"},
        // 2^63 - 0.5 rounds to 2^63, beyond the range: shown unrounded.
        CellCase{"FirstBeyondTheRange", 1, (extended(18446744073709551615u) / 2),
                 "$9.22337203685478E18", "$9.22337203685478E18"},
        CellCase{"BeyondTheRange", 2, extended(10000000000000000000u), "$1E19", "$2E19"},
        CellCase{"SmallestWholeNumber", 1, -PowerOfTwo(63), "$-9.22337203685478E18",
                 "$-9.22337203685478E18"},
        CellCase{"Infinite", 1, kInf, "$+Inf", "$+Inf"},
        CellCase{"InfiniteTimesZero", 0, kInf, "$+Inf", "$Nan"},
        CellCase{"MinusInfinite", 2, -kInf, "$-Inf", "$-Inf"}),
    row_name::Printed());

// The result is an optional, so -2^63 comes back as a value and nullopt alone means that the
// number does not fit.
TEST(RoundIfConvertible, TellsTheSentinelFromTheSmallestWholeNumber) {
    using breakdown::RoundIfConvertible;
    EXPECT_EQ(RoundIfConvertible(-PowerOfTwo(63)), kMin);
    EXPECT_EQ(RoundIfConvertible(-PowerOfTwo(63) + Decimal(5, 1)),
              kMin);  // a tie, to the even -2^63
    EXPECT_EQ(RoundIfConvertible(-PowerOfTwo(63) + 1), kMin + 1);
    // Below the 64-bit range there is no value, in contrast to the same bound reached exactly.
    EXPECT_EQ(RoundIfConvertible(-PowerOfTwo(63) - 2), std::nullopt);
    // This is 2^63 - 1.5, or 9223372036854775806.5. The tie goes down to the even neighbour, which
    // still fits. Halving a 64-bit integer keeps the .5 exact in extended; a double could not hold
    // it.
    EXPECT_EQ(RoundIfConvertible((extended(18446744073709551613u) / 2)), 9223372036854775806);
    // One step higher, 9223372036854775807.5 ties upward to the even 2^63, one more than the
    // largest 64-bit value. The range therefore has to be judged by the rounded result.
    EXPECT_EQ(RoundIfConvertible((extended(18446744073709551615u) / 2)), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(kInf), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(-kInf), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(kNan), std::nullopt);
    // An ordinary tie also goes to the even number, so 2.5 gives 2 and not 3.
    EXPECT_EQ(RoundIfConvertible(Decimal(25, 1)), 2);
}

}  // namespace
