#include <cmath>

#include "numbers/numbers.h"

namespace numbers {

namespace {
constexpr std::int64_t kUnconvertible = std::numeric_limits<std::int64_t>::min();
constexpr extended kTwoTo63 = 9223372036854775808.0L;
}  // namespace

std::int64_t Round(extended x) noexcept {
    if (std::isnan(x) || std::isinf(x)) return kUnconvertible;
    // From 2^63 up every value is already whole and out of range; at -2^63
    // and below it is whole too, and the result is the same smallest value.
    if (x >= kTwoTo63 || x <= -kTwoTo63) return kUnconvertible;

    // |x| < 2^63: the truncating conversion is in range. The fraction x - t
    // is exact, so ties are seen exactly and the rounding mode plays no part.
    const std::int64_t t = static_cast<std::int64_t>(x);
    const extended frac = x - static_cast<extended>(t);
    if (frac > 0.5L || (frac == 0.5L && (t & 1) != 0)) {
        // 9223372036854775807.5 rounds to 2^63, which is out of range.
        if (t == std::numeric_limits<std::int64_t>::max()) return kUnconvertible;
        return t + 1;
    }
    if (frac < -0.5L || (frac == -0.5L && (t & 1) != 0)) return t - 1;
    return t;
}

}  // namespace numbers
