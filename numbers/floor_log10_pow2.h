// floor(b log10 2), the decimal exponent of 2^b, as the number text works it
// out (a multiply and a shift), and the check that a multiply and shift give
// it exactly over a stated range, worked out from the powers of ten
// themselves.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace numbers::detail {

// For 0 <= b <= 680: 1233 / 2^12 = 0.30102539 is log10 2 = 0.30102999...
// rounded down (2^12 log10 2 = 1233.02), short by 4.6e-6.
constexpr int FloorLog10Pow2Short(int b) { return (b * 1233) >> 12; }
inline constexpr int kFloorLog10Pow2ShortRange = 680;

// For |b| <= 16500: 1292913986 = floor(2^32 log10 2) (2^32 log10 2 =
// 1292913986.49), short of log10 2 by 1.1e-10 once divided by 2^32; the
// shift of the signed product rounds down for negative b too.
constexpr int FloorLog10Pow2(int b) {
    return static_cast<int>((static_cast<std::int64_t>(b) * 1292913986) >> 32);
}
inline constexpr int kFloorLog10Pow2Range = 16500;

// Whether estimate(b) is floor(b log10 2) for every b from 0 to kRange, and,
// with `negatives`, from -kRange to 0 too. 10^k <= 2^b exactly when the bit
// length of 10^k is at most b (10^k, k >= 1, is no power of two), so
// floor(b log10 2) counts the powers 10^1, 10^2, ... of bit length <= b;
// for b >= 1, floor(-b log10 2) is one below -floor(b log10 2), log10 2
// being irrational. The powers are exact big integers in 32-bit limbs.
template <int kRange>
constexpr bool FloorLog10Pow2Holds(int (*estimate)(int), bool negatives) {
    // 10^(k+1) <= 10 * 2^kRange: at most kRange + 4 bits.
    std::array<std::uint32_t, (kRange + 4) / 32 + 1> next{10};  // 10^(k+1)
    int limbs = 1;
    int k = 0;  // floor(b log10 2)
    const auto bit_length = [&] {
        return limbs * 32 - std::countl_zero(next[static_cast<std::size_t>(limbs - 1)]);
    };
    for (int b = 0; b <= kRange; ++b) {
        while (bit_length() <= b) {
            ++k;
            std::uint64_t carry = 0;
            for (int i = 0; i < limbs; ++i) {
                const std::uint64_t product =
                    std::uint64_t{next[static_cast<std::size_t>(i)]} * 10 + carry;
                next[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry != 0)
                next[static_cast<std::size_t>(limbs++)] = static_cast<std::uint32_t>(carry);
        }
        if (estimate(b) != k) return false;
        if (negatives && b > 0 && estimate(-b) != -k - 1) return false;
    }
    return true;
}

}  // namespace numbers::detail
