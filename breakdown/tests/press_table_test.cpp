// Whole presses on the core: every field text, the captions, the disabled
// edits, the message and the order of all of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "breakdown/breakdown.h"
#include "breakdown/tests/press_testing.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using breakdown::Calculate;
using breakdown::Effect;
using breakdown::ModuleValues;
using breakdown::PortionLabel;
using breakdown::Unit;
using namespace breakdown::testing;
using namespace numbers::testing;
using numbers::extended;
using enum breakdown::ResultEdit;

// A press that runs a breakdown. Kilo rows give three base and pro cells.
struct BreakdownRow {
    // PrintTo writes this name when googletest shows the row, so a failing row can be told from
    // the others.
    const char* name;
    Unit unit;
    // The entry exactly as typed, spaces and leading zeros included. It goes to Calculate as text,
    // so a row also exercises the reading of the number.
    std::string amount;
    // Also raw text, and used twice: the press reads it as a number, while the whole-unit base
    // cell repeats it unread after a dollar sign. "0100" therefore gives "$0100" there but "$100"
    // as the investment.
    std::string price;
    // The outlay is expected in two places, the txtInvestment field and values.strWhole. It comes
    // from the number read, not from the typed price.
    std::string investment;
    // The total with its unit. Ounces and pounds are given in grams, so 2 ounces are 56.699 and
    // read "57g". Kilos are given in pounds, although the text goes to the same txtTotalGrams
    // edit.
    std::string total;
    // Prices of the portions of one unit, from the half down to the thirty-second. Expected reads
    // them with at(), so a row with too few cells throws instead of reading past the end.
    std::vector<std::string> base;
    // The base cells times the amount, in the same order. The factor is the base price already
    // rounded to whole dollars: at 99.9 the quarter is 24.975, shown as $25.00, and 1.5 of them
    // make $37.50, not $37.46.
    std::vector<std::string> pro;
    // True for kilo rows whose amount is above 2. Expected looks at it only in the kilo branch, so
    // setting it on an ounce or pound row changes nothing.
    bool kiloMessage = false;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BreakdownRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const BreakdownRow& r, std::ostream* os) { *os << r.name; }

// The effects of a breakdown in the order the window must apply them.
std::vector<Effect> Expected(const BreakdownRow& r) {
    // The order of the pushes is part of the expectation: the vectors are compared element by
    // element, so two swapped effects fail even when their contents are right.
    std::vector<Effect> e;
    // Calls to this helper are often joined by commas below. The comma operator finishes its left
    // side first, so they append in the order they are written.
    auto text = [&](breakdown::ResultEdit edit, std::string t) {
        e.push_back(SetText(edit, std::move(t)));
    };
    // Built from the typed text, not from a number: " 100\t" is expected back with its space and
    // tab.
    const std::string baseWhole = "$" + r.price;
    text(txtInvestment, r.investment);
    text(txtTotalGrams, r.total);
    // The branches differ in order as well as in text. Ounces set the two captions before the
    // portion sizes, pounds set them after, and kilos set none. Ounces and pounds then share the
    // price cells below the switch, while kilos write their own and return.
    switch (r.unit) {
        case Unit::Ounces:
            // The last two portions of an ounce are its sixteenth and thirty-second, which are the
            // "2g" and "1g" two lines down.
            e.push_back(SetCaption(PortionLabel::Label5, "Dime:"));
            e.push_back(SetCaption(PortionLabel::Label6, "Nickel:"));
            text(txtHalf, "14g"), text(txtQtr, "7g"), text(txtEth, "3.5g");
            text(txtDime, "2g"), text(txtNkl, "1g");
            break;
        case Unit::Pounds:
            // These are compared character for character, so the bare point in "56.g" is part of
            // what the press must write. An eighth of 453.592 is 56.699, and the text keeps its
            // first three characters.
            text(txtHalf, "227g"), text(txtQtr, "113g"), text(txtEth, "56.g");
            text(txtDime, "28g"), text(txtNkl, "14g");
            // The same two labels that ounces use, with other words. Each press of either unit
            // sets both, so the captions of an earlier press in the other unit do not stay.
            e.push_back(SetCaption(PortionLabel::Label5, "Ounce:"));
            e.push_back(SetCaption(PortionLabel::Label6, "Half Oz:"));
            break;
        case Unit::Kilos:
            // The portions of a kilo are in pounds: half of 2.20462 is 1.10231, a quarter 0.551155
            // and an eighth 0.2755775, each cut to one decimal rather than rounded, hence "0.2lbs"
            // and not "0.3lbs".
            text(txtHalf, "1.1lbs"), text(txtQtr, "0.5lbs"), text(txtEth, "0.2lbs");
            // In the portion column each cell is written and disabled before the next one is
            // touched. The base and pro columns below write both cells first and then disable
            // both, and the comparison holds the press to that difference.
            text(txtDime, "0"), e.push_back(Disable(txtDime));
            text(txtNkl, "0"), e.push_back(Disable(txtNkl));
            text(txtBaseWhole, baseWhole);
            // Only the indexes 0 to 2 are read, which is why kilo rows list three prices.
            text(txtBaseHalf, r.base.at(0)), text(txtBaseQtr, r.base.at(1));
            text(txtBaseEth, r.base.at(2));
            // Fixed text with a single decimal, unlike a computed zero, which reads "$0.00". The
            // two must not be merged into one constant.
            text(txtBaseDime, "$0.0"), text(txtBaseNkl, "$0.0");
            e.push_back(Disable(txtBaseDime)), e.push_back(Disable(txtBaseNkl));
            text(txtProHalf, r.pro.at(0)), text(txtProQtr, r.pro.at(1));
            text(txtProEth, r.pro.at(2));
            text(txtProDime, "$0.0"), text(txtProNkl, "$0.0");
            e.push_back(Disable(txtProDime)), e.push_back(Disable(txtProNkl));
            // The message comes last, after the fields are written and disabled, so a kilo press
            // above the limit still delivers its full breakdown.
            if (r.kiloMessage) e.push_back(Message(breakdown::kKiloMessage));
            // Leaving here is needed: the shared part below would push the whole-unit price a
            // second time and then ask for a fourth base cell, which a kilo row does not have, so
            // at() would throw.
            return e;
    }
    text(txtBaseWhole, baseWhole);
    // The edits stand in the order of the cells in a row, since one index runs over both.
    // Reordering one without the other would pair a price with the wrong field.
    const breakdown::ResultEdit base[] = {txtBaseHalf, txtBaseQtr, txtBaseEth, txtBaseDime,
                                          txtBaseNkl};
    const breakdown::ResultEdit pro[] = {txtProHalf, txtProQtr, txtProEth, txtProDime, txtProNkl};
    // The whole base column goes out before the pro column starts, so the two loops cannot be
    // joined into one.
    for (int i = 0; i < 5; ++i) text(base[i], r.base.at(i));
    for (int i = 0; i < 5; ++i) text(pro[i], r.pro.at(i));
    return e;
}

// Holds no state of its own. It ties the row type to the test, and the suites instantiated under
// its name all run the one test body that follows.
class BreakdownTable : public ::testing::TestWithParam<BreakdownRow> {};

// Checks a press in three ways: the full list of effects against the row, the text kept in the
// values, and the general rules of CheckFinishedPress, which do not depend on the written-out
// cells.
TEST_P(BreakdownTable, WritesEveryFieldInOrder) {
    const BreakdownRow& r = GetParam();
    // New values for each row, so no row can pass on what an earlier press left behind.
    ModuleValues values;
    const std::vector<Effect> effects = Calculate(r.unit, r.amount, r.price, values);
    EXPECT_EQ(effects, Expected(r));
    // The kept text has to match the investment shown, so the two cannot drift apart.
    EXPECT_EQ(values.strWhole, r.investment);
    // Whatever the entries, the same rules hold as for random ones.
    CheckFinishedPress(r.unit, r.amount, r.price, effects, values);
}

const std::vector<std::string> kOz99_9{"$50.00", "$25.00", "$12.00", "$6.00", "$3.00"};
// A price of 100 gives the same five cells, with 12.5 going to the even 12. This is a copy made at
// start-up, so it has to stay below the list it copies: objects in one source file are initialized
// in the order they are defined.
const std::vector<std::string> kOz100 = kOz99_9;
// Five cells, as many as an ounce or pound row needs for either column.
const std::vector<std::string> kZeros(5, "$0.00");

// Ordinary entries for the three units. To trace Kilos3At100: 3 x 100 is $300, and 3 x 2.20462 is
// 6.61386, shown as "6.6lbs". The base cells are 50, 25 and 12, and times 3 they give 150, 75 and
// 36. Kilo totals keep three characters, with sign and point counted, so 22.0462 reads "22.lbs"
// and -2.20462 reads "-2.lbs".
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, BreakdownTable,
    ::testing::Values(
        BreakdownRow{"StartingWindow", Unit::Ounces, "1", "0", "$0", "28g", kZeros, kZeros},
        BreakdownRow{"Ounces2At99_9",
                     Unit::Ounces,
                     "2",
                     "99.9",
                     "$199.8",
                     "57g",
                     kOz99_9,
                     {"$100.00", "$50.00", "$24.00", "$12.00", "$6.00"}},
        // 37.5 and 4.5 are not whole: two decimals, not "$37.5.00".
        BreakdownRow{"Ounces1_5At99_9",
                     Unit::Ounces,
                     "1.5",
                     "99.9",
                     "$149.85",
                     "43g",
                     kOz99_9,
                     {"$75.00", "$37.50", "$18.00", "$9.00", "$4.50"}},
        // 2.5 and 0.625 and 0.3125: halves go to the even whole number.
        BreakdownRow{"Ounces1At10",
                     Unit::Ounces,
                     "1",
                     "10",
                     "$10",
                     "28g",
                     {"$5.00", "$2.00", "$1.00", "$1.00", "$0.00"},
                     {"$5.00", "$2.00", "$1.00", "$1.00", "$0.00"}},
        // basePrice x U/8 is exactly 12.5 and goes to 12.
        BreakdownRow{"Ounces1At100", Unit::Ounces, "1", "100", "$100", "28g", kOz100, kOz100},
        BreakdownRow{"OuncesMinus1At100",
                     Unit::Ounces,
                     "-1",
                     "100",
                     "$-100",
                     "-28g",
                     kOz100,
                     {"$-50.00", "$-25.00", "$-12.00", "$-6.00", "$-3.00"}},
        // The price is shown as typed.
        BreakdownRow{"PriceAsTyped", Unit::Ounces, "1", "0100", "$100", "28g", kOz100, kOz100},
        BreakdownRow{"PriceWithSpacesAsTyped", Unit::Ounces, "1", " 100\t", "$100", "28g", kOz100,
                     kOz100},
        BreakdownRow{"Ounces15_99",
                     Unit::Ounces,
                     "15.99",
                     "99.9",
                     "$1597.401",
                     "453g",
                     kOz99_9,
                     {"$799.50", "$399.75", "$191.88", "$95.94", "$47.97"}},
        BreakdownRow{"Pounds1At99_9", Unit::Pounds, "1", "99.9", "$99.9", "454g", kOz99_9, kOz99_9},
        // 62.5 goes to the even 62.
        BreakdownRow{"Pounds2At1000",
                     Unit::Pounds,
                     "2",
                     "1000",
                     "$2000",
                     "907g",
                     {"$500.00", "$250.00", "$125.00", "$62.00", "$31.00"},
                     {"$1000.00", "$500.00", "$250.00", "$124.00", "$62.00"}},
        BreakdownRow{"Pounds0_5At1000",
                     Unit::Pounds,
                     "0.5",
                     "1000",
                     "$500",
                     "227g",
                     {"$500.00", "$250.00", "$125.00", "$62.00", "$31.00"},
                     {"$250.00", "$125.00", "$62.50", "$31.00", "$15.50"}},
        // Just below a kilo in pounds; 55.115 rounds half away from zero.
        BreakdownRow{"Pounds2_2046At100",
                     Unit::Pounds,
                     "2.2046",
                     "100",
                     "$220.46",
                     "1000g",
                     kOz100,
                     {"$110.23", "$55.12", "$26.46", "$13.23", "$6.61"}},
        BreakdownRow{"Kilos1At99_9",
                     Unit::Kilos,
                     "1",
                     "99.9",
                     "$99.9",
                     "2.2lbs",
                     {"$50.00", "$25.00", "$12.00"},
                     {"$50.00", "$25.00", "$12.00"}},
        // Exactly two kilograms: no message.
        BreakdownRow{"Kilos2At10",
                     Unit::Kilos,
                     "2",
                     "10",
                     "$20",
                     "4.4lbs",
                     {"$5.00", "$2.00", "$1.00"},
                     {"$10.00", "$4.00", "$2.00"}},
        BreakdownRow{"Kilos3At100",
                     Unit::Kilos,
                     "3",
                     "100",
                     "$300",
                     "6.6lbs",
                     {"$50.00", "$25.00", "$12.00"},
                     {"$150.00", "$75.00", "$36.00"},
                     true},
        BreakdownRow{"Kilos10At50",
                     Unit::Kilos,
                     "10",
                     "50",
                     "$500",
                     "22.lbs",
                     {"$25.00", "$12.00", "$6.00"},
                     {"$250.00", "$120.00", "$60.00"},
                     true},
        BreakdownRow{"Kilos100At1",
                     Unit::Kilos,
                     "100",
                     "1",
                     "$100",
                     "220lbs",
                     {"$0.00", "$0.00", "$0.00"},
                     {"$0.00", "$0.00", "$0.00"},
                     true},
        BreakdownRow{"KilosMinus1At10",
                     Unit::Kilos,
                     "-1",
                     "10",
                     "$-10",
                     "-2.lbs",
                     {"$5.00", "$2.00", "$1.00"},
                     {"$-5.00", "$-2.00", "$-1.00"}}),
    row_name::Printed());

INSTANTIATE_TEST_SUITE_P(
    MoneyToTheCent, BreakdownTable,
    ::testing::Values(
        // 1.005 is a little below 1.005 in binary; its text decides: $1.01.
        BreakdownRow{"HalfCentRoundsUp",
                     Unit::Ounces,
                     "1.005",
                     "2.4",
                     "$2.412",
                     "28g",
                     {"$1.00", "$1.00", "$0.00", "$0.00", "$0.00"},
                     {"$1.01", "$1.01", "$0.00", "$0.00", "$0.00"}},
        BreakdownRow{"NegativeFractions",
                     Unit::Ounces,
                     "-1.5",
                     "99.9",
                     "$-149.85",
                     "-43g",
                     kOz99_9,
                     {"$-75.00", "$-37.50", "$-18.00", "$-9.00", "$-4.50"}},
        BreakdownRow{"HalfAmountOfOne",
                     Unit::Ounces,
                     "0.5",
                     "2.4",
                     "$1.2",
                     "14g",
                     {"$1.00", "$1.00", "$0.00", "$0.00", "$0.00"},
                     {"$0.50", "$0.50", "$0.00", "$0.00", "$0.00"}},
        // Half a cent away from zero; below it no "$-0.00".
        BreakdownRow{"NegativeCents",
                     Unit::Ounces,
                     "-0.001",
                     "99.9",
                     "$-0.0999",
                     "0g",
                     kOz99_9,
                     {"$-0.05", "$-0.03", "$-0.01", "$-0.01", "$0.00"}},
        // Products in exponent form below 0.00001 are no cents.
        BreakdownRow{"TinyAmount", Unit::Ounces, "2e-7", "99.9", "$0.00001998", "0g", kOz99_9,
                     kZeros},
        BreakdownRow{"TinyNegativeAmount", Unit::Ounces, "-2e-7", "99.9", "$-0.00001998", "0g",
                     kOz99_9, kZeros},
        // From 10^15 up the general text stands alone, below it two decimals.
        BreakdownRow{
            "CellsOf10To15AndMore",
            Unit::Ounces,
            "1",
            "4e15",
            "$4E15",
            "28g",
            {"$2E15", "$1E15", "$500000000000000.00", "$250000000000000.00", "$125000000000000.00"},
            {"$2E15", "$1E15", "$500000000000000.00", "$250000000000000.00",
             "$125000000000000.00"}},
        // Money texts carry the general text's 15 significant digits.
        BreakdownRow{"FifteenSignificantDigits",
                     Unit::Kilos,
                     "100000000000000.5",
                     "2.20462",
                     "$220462000000001",
                     "220462000000001lbs",
                     {"$1.00", "$1.00", "$0.00"},
                     {"$100000000000001.00", "$100000000000001.00", "$0.00"},
                     true},
        BreakdownRow{"InfinitePrice", Unit::Ounces, "1", "1e5000", "$+Inf", "28g",
                     std::vector<std::string>(5, "$+Inf"), std::vector<std::string>(5, "$+Inf")},
        BreakdownRow{"InfinitePriceNegativeAmount", Unit::Ounces, "-1", "1e5000", "$-Inf", "-28g",
                     std::vector<std::string>(5, "$+Inf"), std::vector<std::string>(5, "$-Inf")},
        // Zero times infinity.
        BreakdownRow{"InfinitePriceZeroAmount", Unit::Ounces, "0", "1e5000", "$Nan", "0g",
                     std::vector<std::string>(5, "$+Inf"), std::vector<std::string>(5, "$Nan")},
        BreakdownRow{"MinusInfinitePrice", Unit::Pounds, "1", "-1e5000", "$-Inf", "454g",
                     std::vector<std::string>(5, "$-Inf"), std::vector<std::string>(5, "$-Inf")}),
    row_name::Printed());

// The huge ounce and pound amounts are negative because positive ones would pass the upper bound
// and only warn. Their totals appear in exponent form instead of as whole grams. With a price of
// 1e20 the half is 5E19, past the 64-bit limit of about 9.22E18. The sixteenth, 6.25E18, is inside
// it but already whole, so rounding leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    BeyondWholeNumbers, BreakdownTable,
    ::testing::Values(BreakdownRow{"HugeNegativeOunces",
                                   Unit::Ounces,
                                   "-1e30",
                                   "100",
                                   "$-1E32",
                                   "-2.83495231E31g",
                                   kOz100,
                                   {"$-5E31", "$-2.5E31", "$-1.2E31", "$-6E30", "$-3E30"}},
                      BreakdownRow{"HugeNegativePounds",
                                   Unit::Pounds,
                                   "-1e30",
                                   "99.9",
                                   "$-9.99E31",
                                   "-4.53592E32g",
                                   kOz99_9,
                                   {"$-5E31", "$-2.5E31", "$-1.2E31", "$-6E30", "$-3E30"}},
                      // Costs beyond the 64-bit range show unrounded, never negative.
                      BreakdownRow{"PriceBeyondWholeNumbers",
                                   Unit::Ounces,
                                   "1",
                                   "1e20",
                                   "$1E20",
                                   "28g",
                                   {"$5E19", "$2.5E19", "$1.25E19", "$6.25E18", "$3.125E18"},
                                   {"$5E19", "$2.5E19", "$1.25E19", "$6.25E18", "$3.125E18"}},
                      BreakdownRow{"NegativePriceBeyondWholeNumbers",
                                   Unit::Ounces,
                                   "2",
                                   "-1e20",
                                   "$-2E20",
                                   "57g",
                                   {"$-5E19", "$-2.5E19", "$-1.25E19", "$-6.25E18", "$-3.125E18"},
                                   {"$-1E20", "$-5E19", "$-2.5E19", "$-1.25E19", "$-6.25E18"}},
                      BreakdownRow{"KilosPriceBeyondWholeNumbers",
                                   Unit::Kilos,
                                   "1",
                                   "1e25",
                                   "$1E25",
                                   "2.2lbs",
                                   {"$5E24", "$2.5E24", "$1.25E24"},
                                   {"$5E24", "$2.5E24", "$1.25E24"}}),
    row_name::Printed());

// The kilo total in pounds: three characters where they give the size.
INSTANTIATE_TEST_SUITE_P(KiloTotals, BreakdownTable,
                         ::testing::Values(BreakdownRow{"ThousandPounds",
                                                        Unit::Kilos,
                                                        "454",
                                                        "99.9",
                                                        "$45354.6",
                                                        "1000lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$22700.00", "$11350.00", "$5448.00"},
                                                        true},
                                           BreakdownRow{"JustBelowThousand",
                                                        Unit::Kilos,
                                                        "453.5",
                                                        "99.9",
                                                        "$45304.65",
                                                        "999lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$22675.00", "$11337.50", "$5442.00"},
                                                        true},
                                           BreakdownRow{"MinusHundredPounds",
                                                        Unit::Kilos,
                                                        "-45.4",
                                                        "99.9",
                                                        "$-4535.46",
                                                        "-100lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$-2270.00", "$-1135.00", "$-544.80"}},
                                           BreakdownRow{"JustAboveMinusHundred",
                                                        Unit::Kilos,
                                                        "-45.3",
                                                        "99.9",
                                                        "$-4525.47",
                                                        "-99lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$-2265.00", "$-1132.50", "$-543.60"}},
                                           BreakdownRow{"TinyTotal",
                                                        Unit::Kilos,
                                                        "1e-6",
                                                        "99.9",
                                                        "$0.0000999",
                                                        "2.20462E-6lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$0.00", "$0.00", "$0.00"}},
                                           BreakdownRow{"HugeTotal",
                                                        Unit::Kilos,
                                                        "1e300",
                                                        "99.9",
                                                        "$9.99E301",
                                                        "2.20462E300lbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$5E301", "$2.5E301", "$1.2E301"},
                                                        true},
                                           BreakdownRow{"InfiniteAmount",
                                                        Unit::Kilos,
                                                        "1e5000",
                                                        "99.9",
                                                        "$+Inf",
                                                        "+Inflbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$+Inf", "$+Inf", "$+Inf"},
                                                        true},
                                           BreakdownRow{"MinusInfiniteAmount",
                                                        Unit::Kilos,
                                                        "-1e5000",
                                                        "99.9",
                                                        "$-Inf",
                                                        "-Inflbs",
                                                        {"$50.00", "$25.00", "$12.00"},
                                                        {"$-Inf", "$-Inf", "$-Inf"}},
                                           BreakdownRow{"InfiniteAmountFreeGoods",
                                                        Unit::Kilos,
                                                        "1e5000",
                                                        "0",
                                                        "$Nan",
                                                        "+Inflbs",
                                                        {"$0.00", "$0.00", "$0.00"},
                                                        {"$Nan", "$Nan", "$Nan"},
                                                        true},
                                           // Just above two kilograms: the message.
                                           BreakdownRow{"JustAboveTwoKilos",
                                                        Unit::Kilos,
                                                        "2.0000001",
                                                        "10",
                                                        "$20.000001",
                                                        "4.4lbs",
                                                        {"$5.00", "$2.00", "$1.00"},
                                                        {"$10.00", "$4.00", "$2.00"},
                                                        true}),
                         row_name::Printed());

// Presses that only warn: the price is not read, nothing is written.
struct WarningRow {
    // Shown by PrintTo when the row fails.
    const char* name;
    Unit unit;
    std::string amount;
    // May be unreadable or even empty. Such a price would raise a conversion error if it were
    // read, so these rows also prove that the bound is checked first.
    std::string price;
    // A view, so the row does not own the text. The warning it refers to has to outlive the row.
    std::string_view message;
};

// Kept beside WarningRow for the same lookup as the printer of BreakdownRow.
void PrintTo(const WarningRow& r, std::ostream* os) { *os << r.name; }

// A separate fixture, because these rows carry a message instead of cells and are checked by
// another test body.
class WarningTable : public ::testing::TestWithParam<WarningRow> {};

// A press over the bound must have no effect besides its message, neither on the window nor on the
// values of the press before.
TEST_P(WarningTable, ShowsOnlyTheWarningAndKeepsTheValues) {
    const WarningRow& r = GetParam();
    // Values such as an earlier press could leave: 1.25, 2.5 and the matching text. They differ
    // from zero and from empty, so a press that cleared them would be noticed as well as one that
    // overwrote them.
    ModuleValues values{Decimal(125, 2), Decimal(25, 1), "$2.5"};
    // The list must hold exactly this one message. A field text or a disabled edit next to it
    // fails the comparison.
    EXPECT_EQ(Calculate(r.unit, r.amount, r.price, values),
              std::vector<Effect>{Message(r.message)});
    // The three values are compared one by one, so a failure shows which of them the press
    // touched.
    EXPECT_EQ(values.basePrice, Decimal(125, 2));
    EXPECT_EQ(values.totalCost, Decimal(25, 1));
    EXPECT_EQ(values.strWhole, "$2.5");
}

// Both bounds belong to the warning side: 16 ounces and 2.20462 pounds warn, while 15.99 and
// 2.2046 still give a breakdown in the table above. Infinity counts as over the bound. Kilos have
// no row here, since even 1e300 of them is broken down.
INSTANTIATE_TEST_SUITE_P(
    Warnings, WarningTable,
    ::testing::Values(
        WarningRow{"Ounces20BadPrice", Unit::Ounces, "20", "abc", breakdown::kOunceWarning},
        // Sixteen ounces are a pound.
        WarningRow{"OuncesExactly16", Unit::Ounces, "16", "abc", breakdown::kOunceWarning},
        WarningRow{"OuncesInfinite", Unit::Ounces, "1e5000", "1", breakdown::kOunceWarning},
        WarningRow{"PoundsExactlyAKilo", Unit::Pounds, "2.20462", "abc", breakdown::kPoundWarning},
        WarningRow{"Pounds3", Unit::Pounds, "3", "99.9", breakdown::kPoundWarning},
        WarningRow{"PoundsInfinite", Unit::Pounds, "1e5000", "", breakdown::kPoundWarning}),
    row_name::Printed());

// What the window keeps: basePrice is the price of one gram (or pound),
// totalCost the weight times it, each rounded in extended as it is formed.
TEST(ModuleValuesAfterAPress, HoldThePricePerGramAndTheOutlay) {
    // The expected values are worked out in the test from the same entries, because quotients such
    // as 100 / 2.20462 have no short decimal to write down.
    struct Case {
        Unit unit;
        const char* amount;
        const char* price;
        // Weight of one unit in the smaller unit the press reckons in: grams for ounces and
        // pounds, but pounds for kilos. For a kilo press basePrice is therefore a price per pound.
        extended unitWeight;
    };
    // The weights are formed with Decimal rather than taken from the breakdown constants, so a
    // wrong constant cannot cancel out by standing on both sides.
    for (const Case& c : {Case{Unit::Ounces, "2", "99.9", Decimal(283495231, 7)},
                          Case{Unit::Pounds, "0.5", "1000", Decimal(453592, 3)},
                          Case{Unit::Kilos, "3", "100", Decimal(220462, 5)}}) {
        // Fresh for each case, so the values checked can only come from this press.
        ModuleValues values;
        // The effects are dropped on purpose. Only what the press leaves in the values counts
        // here.
        Calculate(c.unit, c.amount, c.price, values);
        // Read by the same conversion as a typed entry, so the operands carry the rounding of a
        // real press.
        const extended amount = numbers::StrToFloat(c.amount);
        const extended basePrice = numbers::StrToFloat(c.price) / c.unitWeight;
        // Exact equality without a tolerance. The entries are added to the output because the
        // three cases share this line.
        EXPECT_EQ(values.basePrice, basePrice) << c.amount << " at " << c.price;
        // The grouping matters. On paper the result is just amount x price, 3 x 100 = 300 for the
        // kilo case, but in extended each step rounds, and another order may differ in the last
        // bit and fail.
        EXPECT_EQ(values.totalCost, (amount * c.unitWeight) * basePrice);
    }
}

// Ties the constants to the way entries are read. An amount typed as "2.20462" has to equal the
// pound bound exactly, or the press at that bound would not warn.
TEST(UnitConstants, AreTheNearestExtendedValues) {
    // Each constant read back through the entry rules, which give the
    // nearest extended value for decimals this short.
    EXPECT_EQ(breakdown::constGramsInOunces, numbers::StrToFloat("28.3495231"));
    EXPECT_EQ(breakdown::constGramsInPound, numbers::StrToFloat("453.592"));
    // A small whole number is exact in binary, so no decimal text is needed to obtain it.
    EXPECT_EQ(breakdown::constOuncesInPound, extended(16));
    EXPECT_EQ(breakdown::constPoundsInKilo, numbers::StrToFloat("2.20462"));
}

// The constants are written as bits; those bits are the nearest extended
// values to the decimals: the one rounding of an exact quotient, and the
// x87 reading of the decimal by the C library.
TEST(UnitConstants, BitsAreTheNearestToTheirDecimals) {
    // Decimal takes the digits and the number of decimals, so 283495231 with 7 stands for
    // 28.3495231. This check goes without the text conversion that the test above relies on.
    EXPECT_SAME_EXTENDED(Decimal(283495231, 7), breakdown::constGramsInOunces);
    EXPECT_SAME_EXTENDED(Decimal(453592, 3), breakdown::constGramsInPound);
    EXPECT_SAME_EXTENDED(Decimal(220462, 5), breakdown::constPoundsInKilo);
#ifdef LOTSPLIT_HAVE_X87_EXTENDED
    // Compiled only where the build offers the x87 format. Elsewhere long double may have another
    // precision, and strtold would round to different bits. It also reads the point by the current
    // C locale, which is "C" unless the program changes it.
    EXPECT_SAME_EXTENDED(FromX87(std::strtold("28.3495231", nullptr)),
                         breakdown::constGramsInOunces);
    EXPECT_SAME_EXTENDED(FromX87(std::strtold("453.592", nullptr)), breakdown::constGramsInPound);
    // The ounces in a pound are checked here too, though not among the Decimal lines above, as 16
    // involves no rounding.
    EXPECT_SAME_EXTENDED(FromX87(std::strtold("16", nullptr)), breakdown::constOuncesInPound);
    EXPECT_SAME_EXTENDED(FromX87(std::strtold("2.20462", nullptr)), breakdown::constPoundsInKilo);
#endif
}

}  // namespace
