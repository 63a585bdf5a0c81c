// The 80-bit extended format computed by the x87 unit: a thin wrapper of
// long double with the same interface as SoftExtended. Only where long
// double is that format (x86-64 with GCC, Clang or MinGW).
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 backend needs long double to be the 80-bit format");

namespace numbers {

class X87Extended {
public:
    constexpr X87Extended() = default;

    // Exact: every integer of up to 64 bits has a 64-bit significand.
    template <std::integral I>
    requires(!std::same_as<I, bool> && sizeof(I) <= 8) constexpr X87Extended(
        I n)  // NOLINT(google-explicit-constructor): as the built-in type
        : value_(static_cast<long double>(n)) {}
    template <std::floating_point F>
    X87Extended(F) = delete;

    // The unit's own value, for code that talks to the unit (tests, benchmarks).
    static constexpr X87Extended FromLongDouble(long double v) {
        X87Extended x;
        x.value_ = v;
        return x;
    }
    constexpr long double LongDouble() const { return value_; }

    // In a constant expression, finite values, infinities and quiet NaNs are
    // built arithmetically (every step exact); at run time the bits are copied.
    static constexpr X87Extended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
        if (std::is_constant_evaluated()) return FromLongDouble(Denote(sign_exponent, significand));
        std::array<unsigned char, sizeof(long double)> bytes{};
        std::memcpy(bytes.data(), &significand, 8);
        std::memcpy(bytes.data() + 8, &sign_exponent, 2);
        X87Extended x;
        std::memcpy(&x.value_, bytes.data(), sizeof(long double));
        return x;
    }
    std::uint16_t SignExponent() const {
        std::uint16_t se = 0;
        std::memcpy(&se, reinterpret_cast<const unsigned char*>(&value_) + 8, 2);
        return se;
    }
    std::uint64_t Significand() const {
        std::uint64_t s = 0;
        std::memcpy(&s, &value_, 8);
        return s;
    }

    static constexpr X87Extended Infinity() {
        return FromLongDouble(std::numeric_limits<long double>::infinity());
    }
    // The default NaN the unit gives for an invalid operation (FFFF C000...).
    static constexpr X87Extended NaN() {
        return FromLongDouble(-std::numeric_limits<long double>::quiet_NaN());
    }

    constexpr X87Extended operator-() const { return FromLongDouble(-value_); }
    friend constexpr X87Extended Abs(X87Extended x) {
        return FromLongDouble(__builtin_fabsl(x.value_));
    }

    friend constexpr X87Extended operator+(X87Extended a, X87Extended b) {
        return FromLongDouble(a.value_ + b.value_);
    }
    friend constexpr X87Extended operator-(X87Extended a, X87Extended b) {
        return FromLongDouble(a.value_ - b.value_);
    }
    friend constexpr X87Extended operator*(X87Extended a, X87Extended b) {
        return FromLongDouble(a.value_ * b.value_);
    }
    friend constexpr X87Extended operator/(X87Extended a, X87Extended b) {
        return FromLongDouble(a.value_ / b.value_);
    }
    constexpr X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
    constexpr X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
    constexpr X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
    constexpr X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

    friend constexpr bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
    friend constexpr bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }
    friend constexpr bool operator<=(X87Extended a, X87Extended b) { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(X87Extended a, X87Extended b) { return a.value_ >= b.value_; }

    // Quiet comparisons, so that no test traps with invalid operations
    // unmasked, and invalid encodings count as unordered, as the unit sees them.
    friend bool IsNaN(X87Extended x) { return __builtin_isunordered(x.value_, x.value_); }
    friend bool IsInf(X87Extended x) {
        return __builtin_isgreater(__builtin_fabsl(x.value_), __LDBL_MAX__);
    }
    friend bool IsFinite(X87Extended x) {
        return __builtin_islessequal(__builtin_fabsl(x.value_), __LDBL_MAX__);
    }

    // Toward zero; NaN, infinities and everything outside the signed 64-bit
    // range give the smallest 64-bit value. The range is checked first, so
    // the conversion itself is always defined.
    friend std::int64_t TruncToInt64(X87Extended x) {
        constexpr long double kTwoTo63 = 9223372036854775808.0L;
        if (!__builtin_isless(__builtin_fabsl(x.value_), kTwoTo63)) return INT64_MIN;
        return static_cast<std::int64_t>(x.value_);
    }

private:
    // 2^k for -16445 <= k <= 16383 by squaring: every partial product is a
    // power of two in range, so exact.
    static constexpr long double PowerOfTwo(int k) {
        long double result = 1;
        long double step = k < 0 ? 0.5L : 2.0L;
        for (unsigned n = static_cast<unsigned>(k < 0 ? -k : k); n != 0; n >>= 1) {
            if ((n & 1) != 0) result *= step;
            if (n > 1) step *= step;
        }
        return result;
    }
    static constexpr long double Denote(std::uint16_t sign_exponent, std::uint64_t significand) {
        const bool negative = (sign_exponent & 0x8000) != 0;
        const int biased = sign_exponent & 0x7FFF;
        long double magnitude = 0;
        if (biased == 0x7FFF) {
            magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                                : std::numeric_limits<long double>::quiet_NaN();
        } else {
            // significand * 2^(e - 16383 - 63), the exponent of a denormal being 1.
            const int e = (biased == 0 ? 1 : biased) - 16383 - 63;
            magnitude = static_cast<long double>(significand);
            // Two exact steps: a power of two alone can underflow past 2^-16445.
            const int first = e < -16382 ? -16382 : e;
            magnitude *= PowerOfTwo(first);
            magnitude *= PowerOfTwo(e - first);
        }
        return negative ? -magnitude : magnitude;
    }

    long double value_ = 0;
};

}  // namespace numbers
