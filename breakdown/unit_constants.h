// The unit weights the breakdowns divide into portions, and the line break
// of the About text.
#pragma once

#include <string_view>

#include "numbers/numbers.h"

namespace breakdown {

using numbers::extended;

// Each constant is the extended value nearest to its decimal.
inline constexpr extended constGramsInOunces = 28.3495231L;
inline constexpr extended constGramsInPound = 453.592L;
inline constexpr extended constOuncesInPound = 16.0L;
inline constexpr extended constPoundsInKilo = 2.20462L;

inline constexpr char CR = 13;
inline constexpr char LF = 10;
inline constexpr std::string_view NewLine = "\r\n";

}  // namespace breakdown
