// Holding the software extended type against the x87 unit: one check per
// operation, each computing the same thing both ways from the same 80 bits
// and reporting any difference. Shared by the differential test and the
// fuzzer. Only where the unit exists.
#pragma once

#include "numbers/extended.h"

#ifdef LOTSPLIT_HAVE_X87_EXTENDED

#include <cstdint>
#include <cstdio>
#include <string>

#include "numbers/round_half_even.h"

namespace numbers::oracle {

struct Bits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;
};

inline SoftExtended Soft(Bits b) { return SoftExtended::FromBits(b.sign_exponent, b.significand); }

// The unit's operand, opaque to the compiler: it cannot fold the operation
// with its own arithmetic, which knows nothing of the invalid encodings.
inline X87Extended Unit(Bits b) {
    long double v = X87Extended::FromBits(b.sign_exponent, b.significand).LongDouble();
    asm volatile("" : "+m"(v));
    return X87Extended::FromLongDouble(v);
}

template <class T>
Bits BitsOf(T x) {
    return {x.SignExponent(), x.Significand()};
}

// Any NaN matches any NaN; everything else must match bit for bit.
inline bool IsNaNEncoding(Bits b) {
    return (b.sign_exponent & 0x7FFF) == 0x7FFF && b.significand != (std::uint64_t{1} << 63);
}
inline bool SameResult(Bits soft, Bits unit) {
    if (IsNaNEncoding(soft) && IsNaNEncoding(unit)) return true;
    return soft.sign_exponent == unit.sign_exponent && soft.significand == unit.significand;
}

inline std::string Describe(Bits b) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", b.sign_exponent,
                  static_cast<unsigned long long>(b.significand));
    return text;
}

// The operations, by name; each returns the name of the first one that
// differs (nullptr when all agree), with both results in *detail.
enum class Binary { kAdd, kSubtract, kMultiply, kDivide, kCount };
inline constexpr const char* kBinaryNames[] = {"+", "-", "*", "/"};

template <class T>
T Apply(Binary op, T a, T b) {
    switch (op) {
        case Binary::kAdd:
            return a + b;
        case Binary::kSubtract:
            return a - b;
        case Binary::kMultiply:
            return a * b;
        case Binary::kDivide:
        case Binary::kCount:
            break;
    }
    return a / b;
}

inline bool CheckBinary(Binary op, Bits a, Bits b, std::string* detail) {
    const Bits soft = BitsOf(Apply(op, Soft(a), Soft(b)));
    const Bits unit = BitsOf(Apply(op, Unit(a), Unit(b)));
    if (SameResult(soft, unit)) return true;
    *detail = Describe(a) + " " + kBinaryNames[static_cast<int>(op)] + " " + Describe(b) +
              ": soft " + Describe(soft) + ", x87 " + Describe(unit);
    return false;
}

// The six comparisons as one mask.
template <class T>
unsigned CompareMask(T a, T b) {
    return (a == b ? 1u : 0u) | (a != b ? 2u : 0u) | (a < b ? 4u : 0u) | (a <= b ? 8u : 0u) |
           (a > b ? 16u : 0u) | (a >= b ? 32u : 0u);
}

inline bool CheckCompare(Bits a, Bits b, std::string* detail) {
    const unsigned soft = CompareMask(Soft(a), Soft(b));
    const unsigned unit = CompareMask(Unit(a), Unit(b));
    if (soft == unit) return true;
    *detail = "compare " + Describe(a) + " with " + Describe(b) + ": soft mask " +
              std::to_string(soft) + ", x87 mask " + std::to_string(unit) +
              " (== != < <= > >= from bit 0)";
    return false;
}

// Negation, absolute value, the class tests, truncation and Round.
inline bool CheckUnary(Bits a, std::string* detail) {
    const SoftExtended s = Soft(a);
    const X87Extended u = Unit(a);
    auto fail = [&](const char* what, const std::string& soft, const std::string& unit) {
        *detail = std::string(what) + " " + Describe(a) + ": soft " + soft + ", x87 " + unit;
        return false;
    };
    if (!SameResult(BitsOf(-s), BitsOf(-u)))
        return fail("negation", Describe(BitsOf(-s)), Describe(BitsOf(-u)));
    if (!SameResult(BitsOf(Abs(s)), BitsOf(Abs(u))))
        return fail("Abs", Describe(BitsOf(Abs(s))), Describe(BitsOf(Abs(u))));
    const unsigned soft_class =
        (IsNaN(s) ? 1u : 0u) | (IsFinite(s) ? 2u : 0u) | (IsInf(s) ? 4u : 0u);
    const unsigned unit_class =
        (IsNaN(u) ? 1u : 0u) | (IsFinite(u) ? 2u : 0u) | (IsInf(u) ? 4u : 0u);
    if (soft_class != unit_class)
        return fail("IsNaN|IsFinite|IsInf", std::to_string(soft_class), std::to_string(unit_class));
    if (TruncToInt64(s) != TruncToInt64(u))
        return fail("TruncToInt64", std::to_string(TruncToInt64(s)),
                    std::to_string(TruncToInt64(u)));
    if (RoundHalfEven(s) != RoundHalfEven(u))
        return fail("Round", std::to_string(RoundHalfEven(s)), std::to_string(RoundHalfEven(u)));
    return true;
}

// Exact conversion from a 64-bit integer, signed and unsigned.
inline bool CheckFromInteger(std::uint64_t n, std::string* detail) {
    const auto i = static_cast<std::int64_t>(n);
    const Bits soft_signed = BitsOf(SoftExtended(i));
    const Bits unit_signed = BitsOf(X87Extended(i));
    const Bits soft_unsigned = BitsOf(SoftExtended(n));
    const Bits unit_unsigned = BitsOf(X87Extended(n));
    if (SameResult(soft_signed, unit_signed) && SameResult(soft_unsigned, unit_unsigned))
        return true;
    *detail = "from integer " + std::to_string(i) + " / " + std::to_string(n) + ": soft " +
              Describe(soft_signed) + " / " + Describe(soft_unsigned) + ", x87 " +
              Describe(unit_signed) + " / " + Describe(unit_unsigned);
    return false;
}

}  // namespace numbers::oracle

#endif  // LOTSPLIT_HAVE_X87_EXTENDED
