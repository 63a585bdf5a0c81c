// The 80-bit extended format computed in integers: sign, 15-bit biased
// exponent and an explicit 64-bit significand, stored as the x87 unit
// stores it. Every operation rounds once to 64 bits, to nearest with ties
// to even, with gradual underflow and infinities, as the x87 unit does with
// control word 133F (every exception masked). Operands the unit refuses
// (unnormals, pseudo-NaNs, pseudo-infinities) are invalid: arithmetic on
// them gives the default NaN and comparisons are unordered. A pseudo-denormal
// (exponent 0, integer bit set) means what it denotes, like any denormal.
//
// Portable C++20: the 128-bit steps are written with 32-bit halves
// (numbers/wide_uint.h).
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

#include "numbers/wide_uint.h"

namespace numbers {

class SoftExtended {
public:
    // +0.
    constexpr SoftExtended() = default;

    // Exact: every integer of up to 64 bits has a 64-bit significand.
    template <std::integral I>
    requires(!std::same_as<I, bool> && sizeof(I) <= 8) constexpr SoftExtended(
        I n) {  // NOLINT(google-explicit-constructor): as the built-in type
        if constexpr (std::is_signed_v<I>) {
            const auto v = static_cast<std::int64_t>(n);
            *this = FromMagnitude(
                v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
        } else {
            *this = FromMagnitude(false, static_cast<std::uint64_t>(n));
        }
    }
    // A floating-point argument would be rounded by the host's own rules.
    template <std::floating_point F>
    SoftExtended(F) = delete;

    static constexpr SoftExtended FromBits(std::uint16_t sign_exponent, std::uint64_t significand) {
        SoftExtended x;
        x.sign_exponent_ = sign_exponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return sign_exponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    static constexpr SoftExtended Infinity() { return FromBits(0x7FFF, kIntegerBit); }
    // The default NaN the unit gives for an invalid operation.
    static constexpr SoftExtended NaN() { return FromBits(0xFFFF, kIntegerBit | kQuietBit); }

    // Like fchs and fabs: only the sign bit changes, whatever the value.
    constexpr SoftExtended operator-() const {
        return FromBits(sign_exponent_ ^ 0x8000, significand_);
    }
    friend constexpr SoftExtended Abs(SoftExtended x) {
        return FromBits(x.sign_exponent_ & 0x7FFF, x.significand_);
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, -b); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return Multiply(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: anything unordered (a NaN or an invalid operand)
    // compares false, except for !=.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return Compare(a, b) == Order::kEqual;
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
        return Compare(a, b) == Order::kLess;
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) {
        return Compare(a, b) == Order::kGreater;
    }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
        const Order o = Compare(a, b);
        return o == Order::kLess || o == Order::kEqual;
    }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
        const Order o = Compare(a, b);
        return o == Order::kGreater || o == Order::kEqual;
    }

    // Unordered with itself: a NaN or an invalid operand.
    friend constexpr bool IsNaN(SoftExtended x) {
        const Kind k = Unpack(x).kind;
        return k == Kind::kNaN || k == Kind::kInvalid;
    }
    friend constexpr bool IsInf(SoftExtended x) { return Unpack(x).kind == Kind::kInfinity; }
    friend constexpr bool IsFinite(SoftExtended x) {
        const Kind k = Unpack(x).kind;
        return k == Kind::kZero || k == Kind::kFinite;
    }

    // Toward zero; a NaN, an infinity, an invalid operand and every value
    // outside the signed 64-bit range give the smallest 64-bit value (the
    // unit's integer indefinite).
    friend constexpr std::int64_t TruncToInt64(SoftExtended x) {
        const Unpacked u = Unpack(x);
        if (u.kind == Kind::kZero) return 0;
        if (u.kind != Kind::kFinite) return kIndefinite;
        const int power = u.exponent - kBias;  // |x| = m * 2^(power - 63)
        if (power < 0) return 0;
        if (power >= 63) return kIndefinite;
        const std::uint64_t magnitude = u.m >> (63 - power);
        return u.negative ? -static_cast<std::int64_t>(magnitude)
                          : static_cast<std::int64_t>(magnitude);
    }

    // Round's rule on the bits: the nearest whole number, ties to even; NaN,
    // infinities, invalid operands and everything outside the signed 64-bit
    // range give the smallest 64-bit value.
    friend constexpr std::int64_t RoundHalfEven(SoftExtended x) noexcept {
        const Unpacked u = Unpack(x);
        if (u.kind == Kind::kZero) return 0;
        if (u.kind != Kind::kFinite) return kIndefinite;
        const int power = u.exponent - kBias;  // |x| = m * 2^(power - 63)
        if (power >= 63) return kIndefinite;
        if (power < -1) return 0;  // below one half
        std::uint64_t whole = 0;
        std::uint64_t fraction = u.m;  // the part below one, its top bit the half
        if (power >= 0) {
            whole = u.m >> (63 - power);
            fraction = u.m << (power + 1);
        } else {
            fraction = u.m;  // in [1/2, 1): the half bit is the integer bit
        }
        if (fraction > kHalf || (fraction == kHalf && (whole & 1) != 0)) ++whole;
        if (whole > std::uint64_t{INT64_MAX}) return kIndefinite;  // 2^63, either sign
        return u.negative ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
    }

private:
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kHalf = kIntegerBit;  // a half unit in the rest word
    static constexpr int kBias = 16383;
    static constexpr int kMaxExponent = 0x7FFF;
    static constexpr std::int64_t kIndefinite = INT64_MIN;

    enum class Kind : std::uint8_t { kZero, kFinite, kInfinity, kNaN, kInvalid };
    enum class Order : std::uint8_t { kLess, kEqual, kGreater, kUnordered };

    // A finite nonzero value is m * 2^(exponent - 16383 - 63) with the top
    // bit of m set; a denormal's exponent goes below 1 here.
    struct Unpacked {
        Kind kind = Kind::kZero;
        bool negative = false;
        std::int32_t exponent = 0;
        std::uint64_t m = 0;
    };

    using Wide = wide::Halves;

    static constexpr Unpacked Unpack(SoftExtended x) {
        Unpacked u;
        u.negative = (x.sign_exponent_ & 0x8000) != 0;
        const int biased = x.sign_exponent_ & 0x7FFF;
        const std::uint64_t s = x.significand_;
        if (biased == kMaxExponent) {
            if ((s & kIntegerBit) == 0) {
                u.kind = Kind::kInvalid;  // pseudo-infinity, pseudo-NaN
            } else {
                u.kind = (s << 1) == 0 ? Kind::kInfinity : Kind::kNaN;
            }
            u.m = s;
            return u;
        }
        if (biased == 0) {
            if (s == 0) return u;
            // Denormals and pseudo-denormals alike: s * 2^(1 - 16383 - 63).
            const int shift = std::countl_zero(s);
            u.kind = Kind::kFinite;
            u.m = s << shift;
            u.exponent = 1 - shift;
            return u;
        }
        if ((s & kIntegerBit) == 0) {
            u.kind = Kind::kInvalid;  // unnormal
            return u;
        }
        u.kind = Kind::kFinite;
        u.m = s;
        u.exponent = biased;
        return u;
    }

    static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return SoftExtended();
        const int shift = std::countl_zero(magnitude);
        return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (kBias + 63 - shift)),
                        magnitude << shift);
    }

    static constexpr SoftExtended Signed(bool negative, SoftExtended magnitude) {
        return negative ? -magnitude : magnitude;
    }

    // (high:low) >> n, every bit shifted out kept as a sticky 1 in bit 0.
    static constexpr Wide ShiftRightJam(Wide w, std::int64_t n) {
        if (n == 0) return w;
        if (n < 64) {
            const std::uint64_t lost = w.low << (64 - n);
            return {w.high >> n, (w.high << (64 - n)) | (w.low >> n) | (lost != 0 ? 1u : 0u)};
        }
        if (n == 64) return {0, w.high | (w.low != 0 ? 1u : 0u)};
        if (n < 128) {
            const std::uint64_t lost = (w.high << (128 - n)) | w.low;
            return {0, (w.high >> (n - 64)) | (lost != 0 ? 1u : 0u)};
        }
        return {0, (w.high | w.low) != 0 ? 1u : 0u};
    }

    // The one rounding step. The value is (significand . rest) * 2^(exponent
    // - 16383 - 63), significand with its top bit set, rest the bits below
    // the last place (its top bit is the half, any bit under it sticky).
    // Rounds once to 64 bits, nearest, ties to even; below the normal range
    // it first denormalises, then rounds once.
    static constexpr SoftExtended RoundAndPack(bool negative, std::int64_t exponent,
                                               std::uint64_t significand, std::uint64_t rest) {
        const std::uint16_t sign = negative ? 0x8000 : 0;
        if (exponent >= kMaxExponent) return FromBits(sign | kMaxExponent, kIntegerBit);
        if (exponent <= 0) {
            const Wide w = ShiftRightJam({significand, rest}, 1 - exponent);
            significand = w.high;
            rest = w.low;
            exponent = 0;
        }
        if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {  // all ones rounded up: the next binade
                significand = kIntegerBit;
                if (++exponent == kMaxExponent) return FromBits(sign | kMaxExponent, kIntegerBit);
            }
        }
        // A denormal that rounded up to the smallest normal takes exponent 1.
        if (exponent == 0 && (significand & kIntegerBit) != 0) exponent = 1;
        return FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    }

    static constexpr SoftExtended Pack(const Unpacked& u) {
        return RoundAndPack(u.negative, u.exponent, u.m, 0);
    }

    // A NaN operand comes back quiet; of two NaNs the one with the larger
    // significand, as the unit chooses.
    static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b, const Unpacked& ua,
                                               const Unpacked& ub) {
        SoftExtended pick = a;
        if (ua.kind != Kind::kNaN) {
            pick = b;
        } else if (ub.kind == Kind::kNaN &&
                   (b.significand_ | kQuietBit) > (a.significand_ | kQuietBit)) {
            pick = b;
        }
        return FromBits(pick.sign_exponent_, pick.significand_ | kQuietBit);
    }

    // Specials common to every operation: true when *out holds the result.
    static constexpr bool NaNOperand(SoftExtended a, SoftExtended b, const Unpacked& ua,
                                     const Unpacked& ub, SoftExtended* out) {
        if (ua.kind == Kind::kInvalid || ub.kind == Kind::kInvalid) {
            *out = NaN();
            return true;
        }
        if (ua.kind == Kind::kNaN || ub.kind == Kind::kNaN) {
            *out = PropagateNaN(a, b, ua, ub);
            return true;
        }
        return false;
    }

    // |a| < |b| for finite nonzero values.
    static constexpr bool MagnitudeBelow(const Unpacked& a, const Unpacked& b) {
        return a.exponent < b.exponent || (a.exponent == b.exponent && a.m < b.m);
    }

    static constexpr SoftExtended Add(SoftExtended a, SoftExtended b) {
        Unpacked ua = Unpack(a);
        Unpacked ub = Unpack(b);
        SoftExtended special;
        if (NaNOperand(a, b, ua, ub, &special)) return special;
        if (ua.kind == Kind::kInfinity) {
            if (ub.kind == Kind::kInfinity && ua.negative != ub.negative) return NaN();
            return a;
        }
        if (ub.kind == Kind::kInfinity) return b;
        if (ua.kind == Kind::kZero) {
            if (ub.kind == Kind::kZero) return Signed(ua.negative && ub.negative, SoftExtended());
            return Pack(ub);
        }
        if (ub.kind == Kind::kZero) return Pack(ua);

        if (MagnitudeBelow(ua, ub)) {
            const Unpacked t = ua;
            ua = ub;
            ub = t;
        }
        const Wide small = ShiftRightJam({ub.m, 0}, ua.exponent - ub.exponent);
        if (ua.negative == ub.negative) {
            const std::uint64_t high = ua.m + small.high;
            if (high < ua.m) {  // carry: one place up
                const std::uint64_t rest = (high << 63) | (small.low >> 1) | (small.low & 1);
                return RoundAndPack(ua.negative, std::int64_t{ua.exponent} + 1,
                                    (high >> 1) | kIntegerBit, rest);
            }
            return RoundAndPack(ua.negative, ua.exponent, high, small.low);
        }
        std::uint64_t low = 0 - small.low;
        std::uint64_t high = ua.m - small.high - (small.low != 0 ? 1 : 0);
        if (high == 0 && low == 0) return SoftExtended();  // exact cancellation: +0
        std::int64_t exponent = ua.exponent;
        if (high == 0) {
            high = low;
            low = 0;
            exponent -= 64;
        }
        const int shift = std::countl_zero(high);
        if (shift != 0) {
            high = (high << shift) | (low >> (64 - shift));
            low <<= shift;
            exponent -= shift;
        }
        return RoundAndPack(ua.negative, exponent, high, low);
    }

    static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
        const Unpacked ua = Unpack(a);
        const Unpacked ub = Unpack(b);
        SoftExtended special;
        if (NaNOperand(a, b, ua, ub, &special)) return special;
        const bool negative = ua.negative != ub.negative;
        if (ua.kind == Kind::kInfinity || ub.kind == Kind::kInfinity) {
            if (ua.kind == Kind::kZero || ub.kind == Kind::kZero) return NaN();
            return Signed(negative, Infinity());
        }
        if (ua.kind == Kind::kZero || ub.kind == Kind::kZero)
            return Signed(negative, SoftExtended());
        Wide p = wide::MultiplyHalves(ua.m, ub.m);  // in [2^126, 2^128)
        std::int64_t exponent = std::int64_t{ua.exponent} + ub.exponent - kBias;
        if ((p.high & kIntegerBit) != 0) {
            ++exponent;
        } else {
            p.high = (p.high << 1) | (p.low >> 63);
            p.low <<= 1;
        }
        return RoundAndPack(negative, exponent, p.high, p.low);
    }

    static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
        const Unpacked ua = Unpack(a);
        const Unpacked ub = Unpack(b);
        SoftExtended special;
        if (NaNOperand(a, b, ua, ub, &special)) return special;
        const bool negative = ua.negative != ub.negative;
        if (ua.kind == Kind::kInfinity) {
            if (ub.kind == Kind::kInfinity) return NaN();
            return Signed(negative, Infinity());
        }
        if (ub.kind == Kind::kInfinity) return Signed(negative, SoftExtended());
        if (ub.kind == Kind::kZero) {
            if (ua.kind == Kind::kZero) return NaN();
            return Signed(negative, Infinity());
        }
        if (ua.kind == Kind::kZero) return Signed(negative, SoftExtended());
        // The quotient's 64 bits: a.m * 2^63 / b.m when a.m >= b.m, else
        // a.m * 2^64 / b.m; either lies in [2^63, 2^64).
        std::int64_t exponent = std::int64_t{ua.exponent} - ub.exponent + kBias;
        std::uint64_t high = ua.m;
        std::uint64_t low = 0;
        if (ua.m >= ub.m) {
            high = ua.m >> 1;
            low = ua.m << 63;
        } else {
            --exponent;
        }
        const Wide qr = wide::DivideHalves(high, low, ub.m);
        // The rest word from the remainder r: r / b.m is never exactly one
        // half (the quotient would need 65 bits), so the rest is the half
        // bit with a sticky bit, or a sticky bit alone.
        const std::uint64_t r = qr.low;
        const std::uint64_t rest = r == 0 ? 0 : (r > ub.m - r ? kHalf | 1 : 1);
        return RoundAndPack(negative, exponent, qr.high, rest);
    }

    // A value the unit can compare: not a NaN and not an invalid encoding.
    static constexpr bool Ordered(SoftExtended x) {
        const int biased = x.sign_exponent_ & 0x7FFF;
        if (biased == 0) return true;
        if ((x.significand_ & kIntegerBit) == 0) return false;
        return biased != kMaxExponent || (x.significand_ << 1) == 0;
    }

    // The magnitude as (exponent, significand) in that order of weight. An
    // exponent field of 0 and of 1 both scale the significand by 2^-16445,
    // so denormals, pseudo-denormals and zero rank by their significand
    // alone below or among the smallest normals; an infinity is above all.
    static constexpr bool MagnitudeLess(SoftExtended a, SoftExtended b) {
        const int ea = (a.sign_exponent_ & 0x7FFF) | ((a.sign_exponent_ & 0x7FFF) == 0 ? 1 : 0);
        const int eb = (b.sign_exponent_ & 0x7FFF) | ((b.sign_exponent_ & 0x7FFF) == 0 ? 1 : 0);
        return ea < eb || (ea == eb && a.significand_ < b.significand_);
    }

    static constexpr bool IsZero(SoftExtended x) {
        return x.significand_ == 0 && (x.sign_exponent_ & 0x7FFF) == 0;
    }

    static constexpr Order Compare(SoftExtended a, SoftExtended b) {
        if (!Ordered(a) || !Ordered(b)) return Order::kUnordered;
        const bool a_zero = IsZero(a);
        const bool b_zero = IsZero(b);
        if (a_zero && b_zero) return Order::kEqual;
        const bool a_negative = !a_zero && (a.sign_exponent_ & 0x8000) != 0;
        const bool b_negative = !b_zero && (b.sign_exponent_ & 0x8000) != 0;
        if (a_negative != b_negative) return a_negative ? Order::kLess : Order::kGreater;
        Order magnitude = Order::kEqual;
        if (MagnitudeLess(a, b)) {
            magnitude = Order::kLess;
        } else if (MagnitudeLess(b, a)) {
            magnitude = Order::kGreater;
        }
        if (!a_negative || magnitude == Order::kEqual) return magnitude;
        return magnitude == Order::kLess ? Order::kGreater : Order::kLess;
    }

    std::uint64_t significand_ = 0;
    std::uint16_t sign_exponent_ = 0;
};

}  // namespace numbers
