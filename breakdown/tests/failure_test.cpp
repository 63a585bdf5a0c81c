// A press on an entry that is not a number fails on the text the unit reads
// first, before anything reaches the window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "breakdown/breakdown.h"
#include "breakdown/tests/press_testing.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using breakdown::Calculate;
using breakdown::ModuleValues;
using breakdown::Unit;
using namespace breakdown::testing;
using namespace numbers::testing;

struct FailureRow {
    const char* name;
    Unit unit;
    std::string amount;
    std::string price;
    std::string named;  // the text the failure names
};

void PrintTo(const FailureRow& r, std::ostream* os) { *os << r.name; }

class FailureTable : public ::testing::TestWithParam<FailureRow> {};

TEST_P(FailureTable, NamesTheTextReadFirstAndHandsOverNothing) {
    const FailureRow& r = GetParam();
    ModuleValues values{Decimal(125, 2), Decimal(25, 1), "$2.5"};
    RecordingSink sink;
    try {
        Calculate(r.unit, r.amount, r.price, values, sink);
        ADD_FAILURE() << "no failure";
    } catch (const numbers::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), InvalidFloat(r.named));
    }
    EXPECT_TRUE(sink.effects.empty()) << ::testing::PrintToString(sink.effects);
    // The outlay is not reached; nor is the price per unit unless the price
    // was read (Kilos reads it before the amount).
    EXPECT_EQ(values.totalCost, Decimal(25, 1));
    EXPECT_EQ(values.strWhole, "$2.5");
    if (r.unit != Unit::Kilos || r.named == r.price) {
        EXPECT_EQ(values.basePrice, Decimal(125, 2));
    }
    // The oracle of the soak run agrees.
    EXPECT_EQ(ExpectedFailure(r.unit, r.amount, r.price), std::optional<std::string>(r.named));
}

INSTANTIATE_TEST_SUITE_P(
    BadEntries, FailureTable,
    ::testing::Values(FailureRow{"OuncesBadAmount", Unit::Ounces, "abc", "1", "abc"},
                      FailureRow{"OuncesBadPrice", Unit::Ounces, "2", "abc", "abc"},
                      FailureRow{"OuncesBothBad", Unit::Ounces, "abc", "xyz", "abc"},
                      FailureRow{"PoundsBadAmount", Unit::Pounds, "abc", "99.9", "abc"},
                      FailureRow{"PoundsBadPrice", Unit::Pounds, "1", "xyz", "xyz"},
                      FailureRow{"PoundsBothBad", Unit::Pounds, "abc", "xyz", "abc"},
                      // Kilos reads the price first.
                      FailureRow{"KilosBothBad", Unit::Kilos, "abc", "xyz", "xyz"},
                      FailureRow{"KilosBadPrice", Unit::Kilos, "3", "xyz", "xyz"},
                      FailureRow{"KilosBadAmount", Unit::Kilos, "abc", "100", "abc"},
                      // The text is named exactly as typed, untrimmed.
                      FailureRow{"NamedUntrimmed", Unit::Ounces, " 1,5\t", "1", " 1,5\t"},
                      FailureRow{"EmptyAmount", Unit::Pounds, "", "1", ""},
                      FailureRow{"EmptyPrice", Unit::Kilos, "1", "", ""}),
    row_name::Printed());

// Kilos has read the price when the amount fails, and has set the price of
// one pound from it; the outlay is untouched.
TEST(KiloFailure, OnTheAmountComesAfterThePricePerPound) {
    ModuleValues values{Decimal(125, 2), Decimal(25, 1), "$2.5"};
    EXPECT_THROW(Calculate(Unit::Kilos, "abc", "100", values), numbers::EConvertError);
    EXPECT_EQ(values.basePrice, 100 / breakdown::constPoundsInKilo);
    EXPECT_EQ(values.totalCost, Decimal(25, 1));
}

// Above the bound the price is never read, so a bad one goes unreported.
TEST(BadPriceAboveTheBound, OnlyWarns) {
    ModuleValues values;
    EXPECT_EQ(Calculate(Unit::Ounces, "20", "abc", values),
              std::vector{Message(breakdown::kOunceWarning)});
    EXPECT_EQ(Calculate(Unit::Pounds, "2.20462", "abc", values),
              std::vector{Message(breakdown::kPoundWarning)});
    EXPECT_EQ(ExpectedFailure(Unit::Ounces, "20", "abc"), std::nullopt);
}

}  // namespace
