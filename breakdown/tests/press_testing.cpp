// The helpers shared by the tests of the core (press_testing.h).
#include "breakdown/tests/press_testing.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "breakdown/unit_constants.h"
#include "numbers/tests/extended_testing.h"

namespace breakdown::testing {

namespace {

using enum ResultEdit;

// A text that StrToFloat rejects with EConvertError becomes nullopt, so ExpectedFailure can ask
// whether an entry is readable without handling exceptions itself. An exception of another type
// still passes through.
std::optional<extended> Read(std::string_view text) {
    try {
        return numbers::StrToFloat(text);
    } catch (const numbers::EConvertError&) {
        return std::nullopt;
    }
}

// An empty text does not count as digits. IsFixed depends on this to refuse "5." and ".5", where
// one side of the point is empty.
bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "-"? digits, optionally "." digits: the fixed form of a general text.
bool IsFixed(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) return AllDigits(s);
    return AllDigits(s.substr(0, point)) && AllDigits(s.substr(point + 1));
}

// "-"? digit ("." 1 to 14 digits)? "E" "-"? digits; gives the exponent.
std::optional<long> ExponentOf(std::string_view s) {
    // The sign belongs to the mantissa and plays no part in the result: "-2.83495231E31" gives 31
    // and "1E-6" gives -6.
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const std::size_t e = s.find('E');
    if (e == std::string_view::npos) return std::nullopt;
    std::string_view mantissa = s.substr(0, e);
    std::string_view exponent = s.substr(e + 1);
    if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return std::nullopt;
    if (mantissa.size() > 1) {
        // A mantissa is either one digit or a digit, a point and 1 to 14 more, hence at most 16
        // characters. A closing zero is refused, so "1.5E20" passes and "1.50E20" does not.
        if (mantissa[1] != '.' || mantissa.size() < 3 || mantissa.size() > 16 ||
            !AllDigits(mantissa.substr(2)) || mantissa.back() == '0') {
            return std::nullopt;
        }
    }
    bool negative = false;
    if (!exponent.empty() && exponent.front() == '-') {
        negative = true;
        exponent.remove_prefix(1);
    }
    // AllDigits must come first because it refuses an empty exponent, on which front() would be
    // undefined. Refusing a leading zero rules out "E0" and "E05", and the limit of five digits
    // keeps std::stol within the range of long.
    if (!AllDigits(exponent) || exponent.front() == '0' || exponent.size() > 5) return std::nullopt;
    const long value = std::stol(std::string(exponent));
    return negative ? -value : value;
}

// The match is exact in case and sign, so "Inf" without its sign is refused.
bool IsSpecial(std::string_view s) { return s == "+Inf" || s == "-Inf" || s == "Nan"; }

bool IsGeneralText(std::string_view s) {
    return IsSpecial(s) || IsFixed(s) || ExponentOf(s).has_value();
}

// A money cell: "$" and a number with exactly two decimals below 10^16, or
// a general text from 10^15 up, or an infinity or NaN; "$-0.00" never.
::testing::AssertionResult IsMoneyCell(std::string_view text) {
    if (text.empty() || text.front() != '$') {
        return ::testing::AssertionFailure() << "no \"$\": " << text;
    }
    std::string_view s = text.substr(1);
    if (IsSpecial(s)) return ::testing::AssertionSuccess();
    // This must precede the two-decimal check, which would refuse any exponent form. "$1E15"
    // passes, while "$2E-7" fails because an amount that small has to appear as "$0.00".
    if (const std::optional<long> exponent = ExponentOf(s)) {
        if (*exponent >= 15) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "exponent form below 10^15: " << text;
    }
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t point = s.find('.');
    // Here point equals the number of digits before the decimal point, so up to 16 are allowed.
    // The size test then forces two decimals: "12.50" has point 2 and size 5. Testing npos first
    // keeps point + 3 from wrapping around.
    if (point == std::string_view::npos || point == 0 || point > 16 ||
        !AllDigits(s.substr(0, point)) || s.size() != point + 3 ||
        !AllDigits(s.substr(point + 1))) {
        return ::testing::AssertionFailure() << "not a two-decimal money text: " << text;
    }
    // A single zero before the point is right, as in "0.50"; "00.50" is refused.
    if (point > 1 && s.front() == '0') {
        return ::testing::AssertionFailure() << "leading zero: " << text;
    }
    // Only a text made wholly of zeros and the point is refused here, so "-0.01" is still a proper
    // negative amount.
    if (negative && s.find_first_not_of("0.") == std::string_view::npos) {
        return ::testing::AssertionFailure() << "negative zero: " << text;
    }
    return ::testing::AssertionSuccess();
}

// This judges the text alone, with or without a leading "$", so it serves both money and weights.
// "$-Inf" counts as negative too.
bool ShowsNegative(std::string_view cellText) {
    std::string_view s = cellText;
    if (!s.empty() && s.front() == '$') s.remove_prefix(1);
    return !s.empty() && s.front() == '-';
}

constexpr std::string_view kSentinelText = "-9.22337203685478E18";

// The text of the smallest 64-bit value is the true text only of values
// of about that size.
void CheckNoSentinel(std::string_view text, double estimate, std::string_view what) {
    // The search looks for a substring because the number may stand behind "$" or before a unit
    // suffix.
    if (text.find(kSentinelText) == std::string_view::npos) return;
    // The deviation is relative: an estimate of -2^63 gives 0 and passes, while an estimate of 0
    // gives 1 and fails. A NaN estimate fails as well, since its comparison is false.
    EXPECT_LT(std::fabs(estimate / -9.223372036854775808e18 - 1), 1e-9)
        << what << " shows " << text << " for a value of about " << estimate;
}

// What each step of a breakdown touches, without its text.
struct Step {
    Effect::Kind kind;
    // Meaningful for SetText and Disable only; other kinds leave it at its default, and
    // CheckFinishedPress does not compare it for them.
    ResultEdit edit;
    // Meaningful for SetCaption only.
    PortionLabel label;
};

// Lists the effects in the exact order a press must emit them, since CheckFinishedPress compares
// position by position. Ounces and Pounds give 20 steps each; Kilos gives 24, or 25 with the
// message.
std::vector<Step> Script(Unit unit, bool kiloMessage) {
    using K = Effect::Kind;
    std::vector<Step> s;
    auto text = [&](ResultEdit e) { s.push_back({K::SetText, e, {}}); };
    auto caption = [&](PortionLabel l) { s.push_back({K::SetCaption, {}, l}); };
    auto disable = [&](ResultEdit e) { s.push_back({K::Disable, e, {}}); };
    text(txtInvestment);
    text(txtTotalGrams);
    // Ounces sets its captions before the portion texts, whereas Pounds sets them after, so the
    // two branches cannot be merged.
    if (unit == Unit::Ounces) {
        caption(PortionLabel::Label5);
        caption(PortionLabel::Label6);
    }
    if (unit == Unit::Kilos) {
        for (ResultEdit e : {txtHalf, txtQtr, txtEth}) text(e);
        // In the portion row each edit is disabled right after its own text. The base and pro rows
        // below write both texts first and then disable both edits.
        text(txtDime), disable(txtDime), text(txtNkl), disable(txtNkl);
        text(txtBaseWhole);
        for (ResultEdit e : {txtBaseHalf, txtBaseQtr, txtBaseEth}) text(e);
        text(txtBaseDime), text(txtBaseNkl), disable(txtBaseDime), disable(txtBaseNkl);
        for (ResultEdit e : {txtProHalf, txtProQtr, txtProEth}) text(e);
        text(txtProDime), text(txtProNkl), disable(txtProDime), disable(txtProNkl);
        // The message closes the script, so every cell is already filled when it appears.
        if (kiloMessage) s.push_back({K::ShowMessage, {}, {}});
        return s;
    }
    for (ResultEdit e : {txtHalf, txtQtr, txtEth, txtDime, txtNkl}) text(e);
    if (unit == Unit::Pounds) {
        caption(PortionLabel::Label5);
        caption(PortionLabel::Label6);
    }
    text(txtBaseWhole);
    for (ResultEdit e : {txtBaseHalf, txtBaseQtr, txtBaseEth, txtBaseDime, txtBaseNkl}) text(e);
    for (ResultEdit e : {txtProHalf, txtProQtr, txtProEth, txtProDime, txtProNkl}) text(e);
    return s;
}

}  // namespace

std::optional<std::string> ExpectedFailure(Unit unit, std::string_view amountText,
                                           std::string_view priceText) {
    // The order of reading decides which text is reported when both are unreadable: the price for
    // Kilos, the amount for the other units.
    if (unit == Unit::Kilos) {
        if (!Read(priceText)) return std::string(priceText);
        if (!Read(amountText)) return std::string(amountText);
        return std::nullopt;
    }
    const std::optional<extended> amount = Read(amountText);
    if (!amount) return std::string(amountText);
    const extended bound = unit == Unit::Ounces ? constOuncesInPound : constPoundsInKilo;
    // From the bound up the press ends in a warning before it needs the price, so an unreadable
    // price is no failure there.
    if (*amount < bound && !Read(priceText)) return std::string(priceText);
    return std::nullopt;
}

void CheckFinishedPress(Unit unit, std::string_view amountText, std::string_view priceText,
                        const std::vector<Effect>& effects, const ModuleValues& values) {
    // The amount must be readable; otherwise StrToFloat throws out of this check. Call it only
    // where ExpectedFailure gives nothing.
    const extended amount = numbers::StrToFloat(amountText);
    if (unit == Unit::Ounces && amount >= constOuncesInPound) {
        // The warning must be the sole effect, so no cell may have been touched. Returning here
        // also avoids reading a price that may be unreadable.
        ASSERT_EQ(effects, std::vector<Effect>{Message(kOunceWarning)});
        return;
    }
    if (unit == Unit::Pounds && amount >= constPoundsInKilo) {
        ASSERT_EQ(effects, std::vector<Effect>{Message(kPoundWarning)});
        return;
    }
    const extended price = numbers::StrToFloat(priceText);

    // The kilo message needs an amount strictly above 2; exactly 2 gives none.
    const std::vector<Step> script = Script(unit, unit == Unit::Kilos && amount > 2);
    // The sizes must agree before the loop indexes both lists. These are ASSERTs, so a wrong
    // sequence ends the check before any text is examined.
    ASSERT_EQ(effects.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i) {
        ASSERT_EQ(effects[i].kind, script[i].kind) << "step " << i;
        if (script[i].kind == Effect::Kind::SetText || script[i].kind == Effect::Kind::Disable) {
            ASSERT_EQ(effects[i].edit, script[i].edit) << "step " << i;
        }
        if (script[i].kind == Effect::Kind::SetCaption) {
            ASSERT_EQ(effects[i].label, script[i].label) << "step " << i;
        }
    }

    // The doubles serve only as estimates for CheckNoSentinel; the sign rules use the extended
    // values.
    const double a = numbers::testing::ApproxDouble(amount);
    const double p = numbers::testing::ApproxDouble(price);
    const bool priceNegative = price < 0;
    // Signs are compared instead of multiplying, so a zero on either side makes this false, and a
    // minus in the cell is then an error.
    const bool productNegative = (amount < 0 && price > 0) || (amount > 0 && price < 0);
    // One divisor per column, in the order half, quarter, eighth, dime, nickel: a price of 100
    // gives 50, 25, 12.5, 6.25 and 3.125.
    static constexpr std::array<double, 5> kDivisors{2, 4, 8, 16, 32};
    // Gives the column of an edit within its row. It holds only while the five edits of a row stay
    // consecutive in ResultEdit and in the same order as the tables used here.
    auto row = [](ResultEdit first, ResultEdit e) {
        return static_cast<std::size_t>(e) - static_cast<std::size_t>(first);
    };

    for (const Effect& e : effects) {
        if (e.kind == Effect::Kind::ShowMessage) {
            EXPECT_EQ(e.text, kKiloMessage);
        }
        if (e.kind == Effect::Kind::SetCaption) {
            // Only Ounces and Pounds reach this, because the Kilos script contains no captions.
            if (unit == Unit::Ounces) {
                EXPECT_EQ(e.text, e.label == PortionLabel::Label5 ? "Dime:" : "Nickel:");
            } else {
                EXPECT_EQ(e.text, e.label == PortionLabel::Label5 ? "Ounce:" : "Half Oz:");
            }
        }
        if (e.kind != Effect::Kind::SetText) continue;
        const std::string& t = e.text;
        SCOPED_TRACE(std::string(Name(e.edit)) + " = \"" + t + "\"");
        switch (e.edit) {
            case txtInvestment:
                EXPECT_EQ(t, values.strWhole);
                // An ASSERT, because an empty text must stop here: substr(1) on it would throw.
                ASSERT_EQ(t.substr(0, 1), "$");
                EXPECT_TRUE(IsGeneralText(t.substr(1)));
                if (ShowsNegative(t)) {
                    EXPECT_TRUE(productNegative);
                }
                CheckNoSentinel(t, a * p, "the investment");
                break;
            case txtTotalGrams: {
                const std::string_view suffix = unit == Unit::Kilos ? "lbs" : "g";
                // Demands at least one character before the suffix and keeps the subtraction below
                // from wrapping.
                ASSERT_GT(t.size(), suffix.size());
                EXPECT_EQ(t.substr(t.size() - suffix.size()), suffix);
                // A kilo total is exempt because KiloTotalWeight may cut the number after its
                // point, as in "56.lbs", which is not a general text.
                EXPECT_TRUE(unit == Unit::Kilos || IsGeneralText(t.substr(0, t.size() - 1)));
                if (ShowsNegative(t)) {
                    EXPECT_LT(amount, 0);
                }
                const double u = unit == Unit::Ounces   ? 28.3495231
                                 : unit == Unit::Pounds ? 453.592
                                                        : 2.20462;
                CheckNoSentinel(t, a * u, "the total weight");
                break;
            }
            case txtHalf:
            case txtQtr:
            case txtEth:
            case txtDime:
            case txtNkl: {
                static constexpr std::array<std::string_view, 5> kOunce{"14g", "7g", "3.5g", "2g",
                                                                        "1g"};
                static constexpr std::array<std::string_view, 5> kPound{"227g", "113g", "56.g",
                                                                        "28g", "14g"};
                static constexpr std::array<std::string_view, 5> kKilo{"1.1lbs", "0.5lbs", "0.2lbs",
                                                                       "0", "0"};
                const std::size_t i = row(txtHalf, e.edit);
                EXPECT_EQ(t, unit == Unit::Ounces   ? kOunce[i]
                             : unit == Unit::Pounds ? kPound[i]
                                                    : kKilo[i]);
                break;
            }
            case txtBaseWhole:
                // The price is echoed as typed, so "5" gives "$5" and the two-decimal rule of
                // IsMoneyCell does not apply.
                EXPECT_EQ(t, "$" + std::string(priceText));
                break;
            case txtBaseHalf:
            case txtBaseQtr:
            case txtBaseEth:
            case txtBaseDime:
            case txtBaseNkl: {
                const std::size_t i = row(txtBaseHalf, e.edit);
                // The dime and nickel columns are disabled for Kilos and hold a constant with one
                // decimal, which IsMoneyCell would refuse.
                if (unit == Unit::Kilos && i >= 3) {
                    EXPECT_EQ(t, "$0.0");
                    break;
                }
                EXPECT_TRUE(IsMoneyCell(t));
                // The rule runs one way only: a minus needs a negative price, but a cost of -0.5
                // rounds to zero and rightly shows none.
                if (ShowsNegative(t)) {
                    EXPECT_TRUE(priceNegative);
                }
                CheckNoSentinel(t, p / kDivisors[i], "a base cell");
                break;
            }
            case txtProHalf:
            case txtProQtr:
            case txtProEth:
            case txtProDime:
            case txtProNkl: {
                const std::size_t i = row(txtProHalf, e.edit);
                if (unit == Unit::Kilos && i >= 3) {
                    EXPECT_EQ(t, "$0.0");
                    break;
                }
                EXPECT_TRUE(IsMoneyCell(t));
                if (ShowsNegative(t)) {
                    EXPECT_TRUE(productNegative);
                }
                // The cost is rounded to a whole number before the amount multiplies it. With a
                // price of 25 and an amount of 3, the half column is 12.5, rounded to the even 12,
                // so the cell is about 36 and not 37.5.
                CheckNoSentinel(t, a * std::nearbyint(p / kDivisors[i]), "a pro cell");
                break;
            }
        }
    }
}

}  // namespace breakdown::testing
