// The extended type's interface, on whichever backend this build uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using numbers::extended;
using numbers::ExtendedBytes;
using numbers::SoftExtended;
using namespace numbers::testing;

// A floating-point argument would be rounded by the host's own rules.
static_assert(!std::is_constructible_v<extended, double>);
static_assert(!std::is_constructible_v<extended, long double>);
static_assert(!std::is_convertible_v<float, extended>);
static_assert(std::is_convertible_v<std::int64_t, extended>);
static_assert(std::is_trivially_copyable_v<extended>);

// Both backends compute in constant expressions; the software one with
// its own bits: 1/3 rounds up (its binary digits 0101... go on past the
// last place, above one half).
static_assert(extended(10) * extended(10) == extended(100));
static_assert(extended(7) / extended(2) > extended(3));
// The bytes run from the lowest up: significand AAAAAAAAAAAAAAAB, its last digit B instead of A
// from the rounding, then 3FFD, which is 16383 - 2 because 1/3 is 1.33... times 2^-2.
static_assert(numbers::BytesOf(SoftExtended(1) / SoftExtended(3)) ==
              ExtendedBytes{0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F});
// The sign is the top bit of the last byte: 3FFF for 1 becomes BFFF, stored as FF, BF.
static_assert(numbers::BytesOf(SoftExtended(-1)) ==
              ExtendedBytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF});

TEST(ExtendedBytes, AreInTheX87MemoryOrder) {
    // 1: significand 8000000000000000 (little-endian), then 3FFF.
    EXPECT_EQ(numbers::ToBytes(extended(1)),
              (ExtendedBytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
    // 0x0102030405060708 has 57 significant bits: exponent 16383 + 56 (4037),
    // significand shifted up by 7 to 8101820283038400.
    EXPECT_EQ(numbers::ToBytes(extended(std::uint64_t{0x0102030405060708})),
              (ExtendedBytes{0x00, 0x84, 0x03, 0x83, 0x02, 0x82, 0x01, 0x81, 0x37, 0x40}));
    EXPECT_EQ(numbers::ToBytes(-extended(0)), (ExtendedBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}));
}

TEST(ExtendedBytes, RoundTripEveryEncodingUnchanged) {
    // Invalid encodings and NaN payloads too: nothing normalises them.
    const ExtendedBytes patterns[] = {
        {1, 2, 3, 4, 5, 6, 7, 0x00, 0x34, 0x12},     // unnormal
        {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F},     // pseudo-infinity
        {9, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00},     // pseudo-denormal
        {5, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0xFF},     // signalling NaN
        {0xFF, 0, 0, 0, 0, 0, 0, 0x7F, 0x00, 0x80},  // negative denormal
    };
    for (const ExtendedBytes& p : patterns) EXPECT_EQ(numbers::ToBytes(numbers::FromBytes(p)), p);
}

TEST(Extended, IntegersConvertExactly) {
    // The product is 2^63, one more than INT64_MAX, so it is checked by its bits: only the top
    // significand bit is set, at exponent 63.
    EXPECT_SAME_EXTENDED(Bits(16383 + 63, std::uint64_t{1} << 63), extended(INT64_MIN) * -1);
    EXPECT_SAME_EXTENDED(Bits(16383 + 63, ~std::uint64_t{0}), extended(~std::uint64_t{0}));
    // 2^63 - 1 has 63 one bits. Normalising shifts them up by one, which leaves the lowest bit
    // clear and the exponent at 62; 0x8000 is the sign.
    EXPECT_SAME_EXTENDED(Bits(0x8000 | (16383 + 62), ~std::uint64_t{0} << 1), extended(-INT64_MAX));
    EXPECT_SAME_EXTENDED(extended(), extended(0));
    EXPECT_EQ(TruncToInt64(extended(INT64_MAX)), INT64_MAX);
    // One above INT64_MIN, because INT64_MIN itself is also the answer for values out of range and
    // would not show that the conversion worked.
    EXPECT_EQ(TruncToInt64(extended(INT64_MIN + 1)), INT64_MIN + 1);
}

struct TruncCase {
    const char* name;
    extended x;
    std::int64_t expected;
};

// GoogleTest finds this overload through the argument's namespace and shows the case by its name
// instead of dumping its bytes.
void PrintTo(const TruncCase& c, std::ostream* os) { *os << c.name; }

class Truncation : public ::testing::TestWithParam<TruncCase> {};

TEST_P(Truncation, GoesTowardZeroAndGivesTheIndefiniteOutsideTheRange) {
    EXPECT_EQ(TruncToInt64(GetParam().x), GetParam().expected);
}

// (2^64 - 1) / 2 is exact, since halving only lowers the exponent, so 2^63 - 0.5 must truncate to
// INT64_MAX and not round up to 2^63. Minus 2^63 is in range, and its true value happens to equal
// the indefinite. The unnormal would denote 4 if its bits were simply weighed, yet it counts as
// invalid and gives the indefinite; the pseudo-denormal is a valid tiny value and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Truncation,
    ::testing::Values(
        TruncCase{"2.5", Decimal(25, 1), 2}, TruncCase{"minus 2.5", -Decimal(25, 1), -2},
        TruncCase{"minus 0.9", -Decimal(9, 1), 0},
        TruncCase{"smallest subnormal", SmallestSubnormal(), 0},
        TruncCase{"2^63 minus one half", (extended(~std::uint64_t{0}) / 2), INT64_MAX},
        TruncCase{"2^63", PowerOfTwo(63), INT64_MIN},
        TruncCase{"minus 2^63", -PowerOfTwo(63), INT64_MIN},
        TruncCase{"minus 2^64", -PowerOfTwo(64), INT64_MIN},
        TruncCase{"infinity", Infinity(), INT64_MIN}, TruncCase{"NaN", QuietNaN(), INT64_MIN},
        TruncCase{"unnormal", Bits(16383 + 3, 0x4000000000000000), INT64_MIN},
        TruncCase{"pseudo-denormal", Bits(0, std::uint64_t{1} << 63), 0}),
    row_name::Printed());

TEST(Extended, NegationAndAbsChangeOnlyTheSign) {
    const extended unnormal = Bits(0x1234, 0x0000000000000007);
    // Compared as bits, because an unnormal is unordered and would not equal even itself. Only bit
    // 15 changes: 1234 becomes 9234.
    EXPECT_EQ(BitsOf(-unnormal), (ExtendedBits{0x0000000000000007, 0x9234}));
    EXPECT_EQ(BitsOf(Abs(-unnormal)), (ExtendedBits{0x0000000000000007, 0x1234}));
    EXPECT_EQ(BitsOf(-QuietNaN()), (ExtendedBits{0xC000000000000000, 0xFFFF}));
    EXPECT_SAME_EXTENDED(-extended(0), -extended(0) * extended(1));
}

TEST(Extended, ComparisonsAreUnorderedForNansAndInvalidEncodings) {
    // The last two have the significand's top bit clear: one under the all-ones exponent, the
    // other under the exponent of 1. Both must behave as NaNs although neither is a regular NaN
    // encoding.
    const extended unordered[] = {QuietNaN(), SignallingNaN(), Bits(0x7FFF, 0x4000000000000000),
                                  Bits(0x3FFF, 0x4000000000000000)};
    for (const extended u : unordered) {
        SCOPED_TRACE(::testing::Message() << BitsOf(u));
        EXPECT_TRUE(IsNaN(u));
        EXPECT_FALSE(IsFinite(u));
        EXPECT_FALSE(u == u);
        EXPECT_TRUE(u != u);
        EXPECT_FALSE(u < extended(1) || u <= extended(1) || u > extended(1) || u >= extended(1));
        EXPECT_TRUE(IsNaN(u + extended(1)));
    }
    // A pseudo-denormal is the value it denotes: the smallest normal here.
    EXPECT_EQ(Bits(0, std::uint64_t{1} << 63), SmallestNormal());
    // Equality cannot tell the two zeros apart, so a check on a zero's sign has to compare bits.
    EXPECT_EQ(extended(0), -extended(0));
    EXPECT_TRUE(IsInf(-Infinity()) && !IsFinite(Infinity()));
    EXPECT_TRUE(IsFinite(Largest()) && !IsInf(Largest()));
}

TEST(Extended, DefaultNanIsTheOneOfAnInvalidOperation) {
    // The sign bit is set in this NaN: FFFF, not 7FFF. A NaN never equals itself, so all three
    // checks go through the bits.
    EXPECT_EQ(BitsOf(extended::NaN()), (ExtendedBits{0xC000000000000000, 0xFFFF}));
    EXPECT_EQ(BitsOf(Infinity() - Infinity()), BitsOf(extended::NaN()));
    EXPECT_EQ(BitsOf(extended(0) / extended(0)), BitsOf(extended::NaN()));
}

}  // namespace
