// The text forms on values a press reaches only with contrived entries.
#include "breakdown/text_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using breakdown::extended;

constexpr extended kInf = std::numeric_limits<extended>::infinity();
constexpr extended kNan = std::numeric_limits<extended>::quiet_NaN();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct TextCase {
    const char* input;
    const char* expected;
};

class CentsTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(CentsTextTable, RoundsTheWrittenDecimalsHalfAwayFromZero) {
    EXPECT_EQ(breakdown::CentsText(GetParam().input), GetParam().expected);
}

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
                                           TextCase{"1000000000000000", "1000000000000000.00"}));

struct ValueCase {
    const char* name;
    extended x;
    const char* expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class KiloTotalTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(KiloTotalTable, GivesTheSizeOfTheTotal) {
    EXPECT_EQ(breakdown::KiloTotalWeight(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, KiloTotalTable,
    ::testing::Values(
        ValueCase{"Cut", 56.699L, "56.lbs"}, ValueCase{"CutBelow1000", 999.9L, "999lbs"},
        ValueCase{"Exactly1000", 1000, "1000lbs"},
        ValueCase{"TruncatedAbove1000", 1000.5L, "1000lbs"},
        ValueCase{"CutAboveMinus100", -99.9L, "-99lbs"},
        ValueCase{"ExactlyMinus100", -100, "-100lbs"},
        ValueCase{"TruncatedBelowMinus100", -100.2L, "-100lbs"}, ValueCase{"Zero", 0, "0lbs"},
        ValueCase{"NegativeZero", -0.0L, "0lbs"}, ValueCase{"SmallestFixed", 0.00001L, "0.0lbs"},
        ValueCase{"ExponentSmall", 1e-6L, "1E-6lbs"},
        ValueCase{"ExponentSmallNegative", -1.5e-7L, "-1.5E-7lbs"},
        ValueCase{"ExponentLarge", 1e15L, "1E15lbs"},
        // Fixed form that reads 1000000000000000; truncation keeps it below.
        ValueCase{"LargestFixed", 999999999999999.5L, "999999999999999lbs"},
        ValueCase{"Infinity", kInf, "+Inflbs"}, ValueCase{"MinusInfinity", -kInf, "-Inflbs"}),
    [](const auto& info) { return std::string(info.param.name); });

class WholeGramTable : public ::testing::TestWithParam<ValueCase> {};

TEST_P(WholeGramTable, NeverShowsTheSentinel) {
    EXPECT_EQ(breakdown::WholeGramWeight(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Weights, WholeGramTable,
                         ::testing::Values(ValueCase{"Rounded", 56.6990462L, "57g"},
                                           ValueCase{"TieToEven", 14.5L, "14g"},
                                           ValueCase{"NegativeBelowHalf", -0.4L, "0g"},
                                           ValueCase{"WholeInExponentForm", 1e18L, "1E18g"},
                                           ValueCase{"BeyondWholeNumbers", 1e19L, "1E19g"},
                                           ValueCase{"HugeNegative", -1e30L * 28.3495231L,
                                                     "-2.83495231E31g"},
                                           ValueCase{"Infinity", kInf, "+Infg"},
                                           ValueCase{"MinusInfinity", -kInf, "-Infg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// BaseCell(x, 1) and ProCell(amount, x, 1): the cost of a portion is x.
struct CellCase {
    const char* name;
    extended amount;
    extended cost;
    const char* base;
    const char* pro;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class MoneyCellTable : public ::testing::TestWithParam<CellCase> {};

TEST_P(MoneyCellTable, ShowsOneWellFormedMoneyText) {
    const CellCase& c = GetParam();
    EXPECT_EQ(breakdown::BaseCell(c.cost, 1), c.base);
    EXPECT_EQ(breakdown::ProCell(c.amount, c.cost, 1), c.pro);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MoneyCellTable,
    ::testing::Values(CellCase{"Whole", 3, 12.5L, "$12.00", "$36.00"},
                      CellCase{"Fraction", 1.5L, 25, "$25.00", "$37.50"},
                      CellCase{"HalfToEvenZero", -1, -0.5L, "$0.00", "$0.00"},
                      CellCase{"NegativeCost", 1, -1.5L, "$-2.00", "$-2.00"},
                      CellCase{"NegativeAmountZeroCost", -1, 0.25L, "$0.00", "$0.00"},
                      CellCase{"TinyProduct", 2e-7L, 1, "$1.00", "$0.00"},
                      CellCase{"TinyNegativeProduct", -2e-7L, 1, "$1.00", "$0.00"},
                      CellCase{"LargestTwoDecimals", 1, 999999999999999.0L, "$999999999999999.00",
                               "$999999999999999.00"},
                      CellCase{"FromTenToTheFifteen", 2, 1e15L, "$1E15", "$2E15"},
                      // The largest cost with a whole number: its text is the general one.
                      CellCase{"LargestConvertible", 1, 9223372036854775806.5L,
                               "$9.22337203685478E18", "$9.22337203685478E18"},
                      // 2^63 - 0.5 rounds to 2^63, beyond the range: shown unrounded.
                      CellCase{"FirstBeyondTheRange", 1, 9223372036854775807.5L,
                               "$9.22337203685478E18", "$9.22337203685478E18"},
                      CellCase{"BeyondTheRange", 2, 1e19L, "$1E19", "$2E19"},
                      CellCase{"SmallestWholeNumber", 1, -0x1p63L, "$-9.22337203685478E18",
                               "$-9.22337203685478E18"},
                      CellCase{"Infinite", 1, kInf, "$+Inf", "$+Inf"},
                      CellCase{"InfiniteTimesZero", 0, kInf, "$+Inf", "$Nan"},
                      CellCase{"MinusInfinite", 2, -kInf, "$-Inf", "$-Inf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundIfConvertible, TellsTheSentinelFromTheSmallestWholeNumber) {
    using breakdown::RoundIfConvertible;
    EXPECT_EQ(RoundIfConvertible(-0x1p63L), kMin);
    EXPECT_EQ(RoundIfConvertible(-0x1p63L + 0.5L), kMin);  // a tie, to the even -2^63
    EXPECT_EQ(RoundIfConvertible(-0x1p63L + 1), kMin + 1);
    EXPECT_EQ(RoundIfConvertible(-0x1p63L - 2), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(9223372036854775806.5L), 9223372036854775806);
    EXPECT_EQ(RoundIfConvertible(9223372036854775807.5L), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(kInf), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(-kInf), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(kNan), std::nullopt);
    EXPECT_EQ(RoundIfConvertible(2.5L), 2);
}

}  // namespace
