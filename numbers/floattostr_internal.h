// The two routes to the general text, exposed so that tests and the fuzzer
// can hold them against each other. Values are given as their 80 bits, so
// that encodings the processor refuses (unnormals, pseudo-denormals) can be
// named too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "numbers/extended.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN
namespace detail {

// The general text of the value with these bits.
std::string GeneralText(std::uint64_t significand, std::uint16_t sign_exponent);

// The integer-arithmetic route: no text when it cannot prove the result
// (a near tie after the enlargement) or when the value is outside its range.
std::optional<std::string> GeneralTextFast(std::uint64_t significand, std::uint16_t sign_exponent);

// The exact big-integer route, for every value.
std::string GeneralTextExact(std::uint64_t significand, std::uint16_t sign_exponent);

}  // namespace detail
LOTSPLIT_BACKEND_END
}  // namespace numbers
