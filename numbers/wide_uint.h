// Unsigned 128-bit arithmetic for the number routines: the 64 x 64 bit
// product, sums, shifts, masks, comparisons and a division whose quotient
// fits 64 bits. Where the compiler has a 128-bit integer (GCC, Clang) it
// does the work; elsewhere (MSVC has none) two 64-bit halves do, with the
// product and the division taken in 32-bit digits. LOTSPLIT_PORTABLE_WIDE
// picks the halves even where the built-in type exists, so that the
// portable code runs under the whole test suite on this machine too.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(LOTSPLIT_PORTABLE_WIDE)
#define LOTSPLIT_WIDE_IS_INT128 1
#endif

namespace numbers::wide {

struct Halves {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// a * b in full, from the four products of 32-bit halves.
constexpr Halves MultiplyHalves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & kLow32;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// (high:low) / d for d with its top bit set and high < d: the quotient
// (in .high) and the remainder (in .low), by two steps of 32-bit digits.
constexpr Halves DivideHalves(std::uint64_t high, std::uint64_t low, std::uint64_t d) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32;
    const std::uint64_t d0 = d & (kBase - 1);
    auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t* remainder) {
        // top < d; the quotient digit of (top * 2^32 + next) / d.
        std::uint64_t q = top / d1;
        std::uint64_t r = top - q * d1;
        while (q >= kBase || q * d0 > ((r << 32) | next)) {
            --q;
            r += d1;
            if (r >= kBase) break;
        }
        *remainder = (top << 32) + next - q * d;  // modulo 2^64, the true value is below d
        return q;
    };
    std::uint64_t r1 = 0;
    const std::uint64_t q1 = digit(high, low >> 32, &r1);
    std::uint64_t r0 = 0;
    const std::uint64_t q0 = digit(r1, low & (kBase - 1), &r0);
    return {(q1 << 32) | q0, r0};
}

// A 128-bit unsigned value as two 64-bit halves; arithmetic is modulo 2^128.
class Uint128Halves {
public:
    constexpr Uint128Halves() = default;
    explicit constexpr Uint128Halves(std::uint64_t low) : low_(low) {}
    static constexpr Uint128Halves FromHalves(std::uint64_t high, std::uint64_t low) {
        Uint128Halves v(low);
        v.high_ = high;
        return v;
    }
    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    static constexpr Uint128Halves Multiply(std::uint64_t a, std::uint64_t b) {
        const Halves p = MultiplyHalves(a, b);
        return FromHalves(p.high, p.low);
    }
    friend constexpr Uint128Halves operator+(Uint128Halves a, Uint128Halves b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Uint128Halves operator-(Uint128Halves a, Uint128Halves b) {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr Uint128Halves operator&(Uint128Halves a, Uint128Halves b) {
        return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
    }
    // Shifts by 0 to 127 places.
    friend constexpr Uint128Halves operator<<(Uint128Halves a, int n) {
        if (n == 0) return a;
        if (n >= 64) return FromHalves(a.low_ << (n - 64), 0);
        return FromHalves((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
    }
    friend constexpr Uint128Halves operator>>(Uint128Halves a, int n) {
        if (n == 0) return a;
        if (n >= 64) return Uint128Halves(a.high_ >> (n - 64));
        return FromHalves(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
    }
    friend constexpr bool operator==(Uint128Halves a, Uint128Halves b) = default;
    friend constexpr std::strong_ordering operator<=>(Uint128Halves a, Uint128Halves b) {
        if (a.high_ != b.high_) return a.high_ <=> b.high_;
        return a.low_ <=> b.low_;
    }

    // floor(a / d) for d != 0 and a.High() < d, so that the quotient fits.
    // Both are shifted until d's top bit is set, which the 32-bit digit
    // estimate needs; the quotient is the same.
    friend constexpr std::uint64_t DivideToLimb(Uint128Halves a, std::uint64_t d) {
        const int shift = std::countl_zero(d);
        const Uint128Halves n = a << shift;
        return DivideHalves(n.high_, n.low_, d << shift).high;
    }

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

#ifdef LOTSPLIT_WIDE_IS_INT128
// The same interface on the compiler's own 128-bit integer.
class Uint128Native {
public:
    constexpr Uint128Native() = default;
    explicit constexpr Uint128Native(std::uint64_t low) : value_(low) {}
    static constexpr Uint128Native FromHalves(std::uint64_t high, std::uint64_t low) {
        return Native((static_cast<unsigned __int128>(high) << 64) | low);
    }
    constexpr std::uint64_t High() const { return static_cast<std::uint64_t>(value_ >> 64); }
    constexpr std::uint64_t Low() const { return static_cast<std::uint64_t>(value_); }

    static constexpr Uint128Native Multiply(std::uint64_t a, std::uint64_t b) {
        return Native(static_cast<unsigned __int128>(a) * b);
    }
    friend constexpr Uint128Native operator+(Uint128Native a, Uint128Native b) {
        return Native(a.value_ + b.value_);
    }
    friend constexpr Uint128Native operator-(Uint128Native a, Uint128Native b) {
        return Native(a.value_ - b.value_);
    }
    friend constexpr Uint128Native operator&(Uint128Native a, Uint128Native b) {
        return Native(a.value_ & b.value_);
    }
    friend constexpr Uint128Native operator<<(Uint128Native a, int n) {
        return Native(a.value_ << n);
    }
    friend constexpr Uint128Native operator>>(Uint128Native a, int n) {
        return Native(a.value_ >> n);
    }
    friend constexpr bool operator==(Uint128Native a, Uint128Native b) = default;
    friend constexpr std::strong_ordering operator<=>(Uint128Native a, Uint128Native b) {
        return a.value_ <=> b.value_;
    }
    friend constexpr std::uint64_t DivideToLimb(Uint128Native a, std::uint64_t d) {
        return static_cast<std::uint64_t>(a.value_ / d);
    }

private:
    static constexpr Uint128Native Native(unsigned __int128 v) {
        Uint128Native x;
        x.value_ = v;
        return x;
    }
    unsigned __int128 value_ = 0;
};

using Uint128 = Uint128Native;
#else
using Uint128 = Uint128Halves;
#endif

}  // namespace numbers::wide
