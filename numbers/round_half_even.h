// Round's rule in the type's own arithmetic, for the x87 backend's type: the
// nearest whole number, ties to even; NaN, infinities and everything outside
// the signed 64-bit range give the smallest 64-bit value. The software type
// has its own RoundHalfEven on the bits (soft_extended.h), a friend that
// overload resolution prefers to this template; the differential test holds
// the two against each other.
#pragma once

#include <cstdint>

namespace numbers {

template <class T>
constexpr std::int64_t RoundHalfEven(T x) noexcept {
    constexpr std::int64_t kUnconvertible = INT64_MIN;
    constexpr T kTwoTo63 = T(std::uint64_t{1} << 63);
    constexpr T kHalf = T(1) / T(2);  // exact: a power of two
    if (!IsFinite(x)) return kUnconvertible;
    // From 2^63 up every value is already whole and out of range; at -2^63
    // and below it is whole too, and the result is the same smallest value.
    if (x >= kTwoTo63 || x <= -kTwoTo63) return kUnconvertible;

    // |x| < 2^63: the truncating conversion is in range. The fraction x - t
    // is exact, so ties are seen exactly and the rounding mode plays no part.
    const std::int64_t t = TruncToInt64(x);
    const T frac = x - T(t);
    if (frac > kHalf || (frac == kHalf && (t & 1) != 0)) {
        // 9223372036854775807.5 rounds to 2^63, which is out of range.
        if (t == INT64_MAX) return kUnconvertible;
        return t + 1;
    }
    if (frac < -kHalf || (frac == -kHalf && (t & 1) != 0)) return t - 1;
    return t;
}

}  // namespace numbers
