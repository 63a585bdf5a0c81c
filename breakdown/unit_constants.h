// The unit weights the breakdowns divide into portions.
#pragma once

#include "numbers/numbers.h"

namespace breakdown {
LOTSPLIT_BACKEND_BEGIN

using numbers::extended;

// Each constant is the extended value nearest to its decimal, written as its
// bits (sign and biased exponent, significand) so that no compiler rounds a
// literal its own way. A decimal d in [2^k, 2^(k+1)) has exponent 16383 + k
// and significand d * 2^(63 - k) rounded to the nearest integer:
//   28.3495231 * 2^59 = 0xE2CBD2C45D92824E.23... -> E2CBD2C45D92824E (down)
//   453.592    * 2^55 = 0xE2CBC6A7EF9DB22D.0E... -> E2CBC6A7EF9DB22D (down)
//   2.20462    * 2^62 = 0x8D187E7C06E19B90.EA... -> 8D187E7C06E19B91 (up)
inline constexpr extended constGramsInOunces = extended::FromBits(0x4003, 0xE2CBD2C45D92824E);
inline constexpr extended constGramsInPound = extended::FromBits(0x4007, 0xE2CBC6A7EF9DB22D);
inline constexpr extended constOuncesInPound = extended(16);
inline constexpr extended constPoundsInKilo = extended::FromBits(0x4000, 0x8D187E7C06E19B91);

LOTSPLIT_BACKEND_END
}  // namespace breakdown
