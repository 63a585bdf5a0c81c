// The forms in which the breakdowns write numbers into the result fields.
// Every money text starts with "$" and is either a number with exactly two
// decimals or, when two decimals would not fit its size (from 10^15 up, an
// infinity, a NaN), the number's general text as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/numbers.h"

namespace breakdown {
LOTSPLIT_BACKEND_BEGIN

using numbers::extended;

// Round(x) when x has a whole number in the 64-bit range; nothing for NaN,
// infinities and values beyond that range (where Round gives its sentinel).
std::optional<std::int64_t> RoundIfConvertible(extended x) noexcept;

// "$" and the general text of the total outlay.
std::string InvestmentText(extended totalCost);

// "$" and the price entry exactly as typed.
std::string BaseWholeText(std::string_view priceText);

// The cost of one portion of weight w, in whole currency units.
std::string BaseCell(extended basePrice, extended w);

// The amount times the whole-unit cost of one portion, to the cent.
std::string ProCell(extended amount, extended basePrice, extended w);

// A weight in whole grams, then "g".
std::string WholeGramWeight(extended x);

// The first three characters of the general text of x, then suffix.
std::string ThreeCharWeight(extended x, std::string_view suffix);

// The kilo breakdown's total in pounds: the three-character cut where it
// gives the size truly, whole pounds or the general text where it would not.
std::string KiloTotalWeight(extended pounds);

// A general text of fixed form ("-12.3456", "7") rounded half away from
// zero to two decimals on its decimal digits; "0.00" never carries a sign.
std::string CentsText(std::string_view fixedText);

LOTSPLIT_BACKEND_END
}  // namespace breakdown
