// numbers::extended, the one type every figure is computed with: the x87
// 80-bit format on every CPU. Where long double is that format and the x87
// unit computes it (x86-64 with GCC, Clang or MinGW), extended wraps long
// double; everywhere else, and wherever LOTSPLIT_SOFT_EXTENDED is defined,
// it is SoftExtended, which gives the same bits computed in integers.
#pragma once

#include <array>
#include <cstdint>

#include "numbers/soft_extended.h"

#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__) && defined(__LDBL_MANT_DIG__)
#if __LDBL_MANT_DIG__ == 64
#define LOTSPLIT_HAVE_X87_EXTENDED 1
#endif
#endif

#ifdef LOTSPLIT_HAVE_X87_EXTENDED
#include "numbers/x87_extended.h"
#endif

#if defined(LOTSPLIT_SOFT_EXTENDED) || !defined(LOTSPLIT_HAVE_X87_EXTENDED)
#define LOTSPLIT_EXTENDED_IS_SOFT 1
#endif

// A program may link two builds of numbers/ and breakdown/, one on each
// backend (the benchmarks do, to time both in one run). The second build,
// compiled with LOTSPLIT_SECOND_BACKEND, keeps its functions in an inline
// namespace of their own, so neither definition clashes with the other;
// the ordinary build has none, and its names are as written.
#ifdef LOTSPLIT_SECOND_BACKEND
#define LOTSPLIT_BACKEND_BEGIN inline namespace second_backend {
#define LOTSPLIT_BACKEND_END }
#else
#define LOTSPLIT_BACKEND_BEGIN
#define LOTSPLIT_BACKEND_END
#endif

namespace numbers {

#ifdef LOTSPLIT_EXTENDED_IS_SOFT
using extended = SoftExtended;
#else
using extended = X87Extended;
#endif

using ExtendedBytes = std::array<std::uint8_t, 10>;

// A value's ten bytes in x87 memory order: the significand little-endian,
// then the sign and exponent, little-endian.
template <class T>
constexpr ExtendedBytes BytesOf(T x) {
    ExtendedBytes b{};
    const std::uint64_t s = x.Significand();
    const std::uint16_t se = x.SignExponent();
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(s >> (8 * i));
    b[8] = static_cast<std::uint8_t>(se);
    b[9] = static_cast<std::uint8_t>(se >> 8);
    return b;
}

template <class T>
constexpr T FromBytesAs(const ExtendedBytes& b) {
    std::uint64_t s = 0;
    for (int i = 7; i >= 0; --i) s = (s << 8) | b[i];
    return T::FromBits(static_cast<std::uint16_t>(b[8] | (b[9] << 8)), s);
}

inline ExtendedBytes ToBytes(extended x) { return BytesOf(x); }
constexpr extended FromBytes(const ExtendedBytes& bytes) { return FromBytesAs<extended>(bytes); }

}  // namespace numbers
