// The general text and the whole-number text: tables of values and their
// texts, each held against both routes; the decimal exponent's multiply
// and shift over the whole range the text relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "numbers/floattostr_internal.h"
#include "numbers/floor_log10_pow2.h"
#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using numbers::extended;
using numbers::FloatToStr;
using numbers::StrToFloat;
using namespace numbers::testing;

extended FromBits(std::uint64_t significand, std::uint16_t sign_exponent) {
    return Bits(sign_exponent, significand);
}

// The text of x by FloatToStr, and by each route on its own: the exact one
// always, the fast one wherever it answers.
void ExpectText(extended x, const std::string& expected) {
    const auto bits = numbers::testing::BitsOf(x);
    SCOPED_TRACE(::testing::Message() << "bits " << bits);
    EXPECT_EQ(FloatToStr(x), expected);
    EXPECT_EQ(numbers::detail::GeneralTextExact(bits.significand, bits.sign_exponent), expected);
    if (const auto fast = numbers::detail::GeneralTextFast(bits.significand, bits.sign_exponent)) {
        EXPECT_EQ(*fast, expected) << "fast route";
    }
}

struct GeneralCase {
    const char* name;
    extended (*value)();
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const GeneralCase& c) { return os << c.name; }

class GeneralText : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralText, IsWrittenExactly) {
    numbers::testing::UnderBothEnvironments(
        [] { ExpectText(GetParam().value(), GetParam().text); });
}

// "read" means the value the entry text reads as.
const GeneralCase kGeneralCases[] = {
    {"zero", [] { return extended(0); }, "0"},
    {"negative zero", [] { return -extended(0); }, "0"},
    {"one", [] { return extended(1); }, "1"},
    {"minus one", [] { return -extended(1); }, "-1"},
    {"read 0.5", [] { return StrToFloat("0.5"); }, "0.5"},
    {"1/3", [] { return extended(1) / extended(3); }, "0.33333333333333"},
    {"2/3", [] { return extended(2) / extended(3); }, "0.66666666666667"},
    {"-2/3", [] { return -extended(2) / extended(3); }, "-0.66666666666667"},
    {"10/3", [] { return extended(10) / extended(3); }, "3.33333333333333"},
    {"100/3", [] { return extended(100) / extended(3); }, "33.3333333333333"},
    {"read 0.1 plus read 0.2", [] { return StrToFloat("0.1") + StrToFloat("0.2"); }, "0.3"},
    {"read 28.3495231 times 3", [] { return StrToFloat("28.3495231") * 3; }, "85.0485693"},
    {"read 123.456", [] { return StrToFloat("123.456"); }, "123.456"},
    {"read 3.5436903875", [] { return StrToFloat("3.5436903875"); }, "3.5436903875"},
    {"read 56.699", [] { return StrToFloat("56.699"); }, "56.699"},
    {"read 0.0001", [] { return StrToFloat("0.0001"); }, "0.0001"},
    {"read 0.00001", [] { return StrToFloat("0.00001"); }, "0.00001"},
    {"read 0.000012345678901234567", [] { return StrToFloat("0.000012345678901234567"); },
     "0.0000123456789"},
    {"read 0.000009", [] { return StrToFloat("0.000009"); }, "9E-6"},
    {"read 1.5e-7", [] { return StrToFloat("1.5e-7"); }, "1.5E-7"},
    {"read -0.00000123", [] { return StrToFloat("-0.00000123"); }, "-1.23E-6"},
    {"read 0.0000099999999999999999", [] { return StrToFloat("0.0000099999999999999999"); },
     "1E-5"},
    {"read 12345678901234.56", [] { return StrToFloat("12345678901234.56"); }, "12345678901234.6"},
    {"read 99999999999999.99", [] { return StrToFloat("99999999999999.99"); }, "100000000000000"},
    {"read 1e14", [] { return StrToFloat("1e14"); }, "100000000000000"},
    {"read 123456789012345.6", [] { return StrToFloat("123456789012345.6"); }, "123456789012346"},
    {"read 999999999999999.5", [] { return StrToFloat("999999999999999.5"); }, "1000000000000000"},
    {"read 999999999999999.996", [] { return StrToFloat("999999999999999.996"); }, "1E15"},
    {"read 1e15", [] { return StrToFloat("1e15"); }, "1E15"},
    {"read 1.5e15", [] { return StrToFloat("1.5e15"); }, "1.5E15"},
    {"123456789012345678", [] { return extended(123456789012345678); }, "1.23456789012346E17"},
    {"read 9.99999999999999999e20", [] { return StrToFloat("9.99999999999999999e20"); }, "1E21"},
    {"read 1e100", [] { return StrToFloat("1e100"); }, "1E100"},
    {"read -1e100", [] { return StrToFloat("-1e100"); }, "-1E100"},
    {"read 1e4932", [] { return StrToFloat("1e4932"); }, "1E4932"},
    {"plus infinity", [] { return Infinity(); }, "+Inf"},
    {"minus infinity", [] { return -Infinity(); }, "-Inf"},
    {"quiet NaN", [] { return QuietNaN(); }, "Nan"},
    {"negative NaN", [] { return -QuietNaN(); }, "Nan"},
    {"signalling NaN", [] { return SignallingNaN(); }, "Nan"},
    {"zero times infinity",
     [] {
         const extended inf = Infinity();
         return extended(0) * inf;
     },
     "Nan"},
    // Calculator results.
    {"read 99.9", [] { return StrToFloat("99.9"); }, "99.9"},
    {"read 99.9 divided by 28.3495231 times 56.699",
     [] { return StrToFloat("99.9") / StrToFloat("28.3495231") * (2 * StrToFloat("28.3495231")); },
     "199.8"},
    {"read 2.20462 times 3", [] { return StrToFloat("2.20462") * 3; }, "6.61386"},
    // The ends of the range.
    {"largest finite", [] { return Largest(); }, "1.18973149535723E4932"},
    {"smallest normal", [] { return SmallestNormal(); }, "3.36210314311209E-4932"},
    {"largest subnormal", [] { return FromBits(0x7FFFFFFFFFFFFFFF, 0); }, "3.36210314311209E-4932"},
    {"smallest subnormal", [] { return SmallestSubnormal(); }, "3.64519953188247E-4951"},
    {"negative smallest subnormal", [] { return -SmallestSubnormal(); }, "-3.64519953188247E-4951"},
    {"2^64 - 1", [] { return extended(18446744073709551615u); }, "1.84467440737096E19"},
    {"2^64", [] { return PowerOfTwo(64); }, "1.84467440737096E19"},
};

INSTANTIATE_TEST_SUITE_P(Table, GeneralText, ::testing::ValuesIn(kGeneralCases),
                         row_name::Printed());

// Values from their bits, next to the places where the rules turn. The
// expected texts follow from the exact values (noted beside each row):
// d is how far x lies below the decimal halfway point at the last digit
// shown, and the enlargement is F * 1.0842021725e-19.
struct BitsCase {
    const char* name;
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const BitsCase& c) { return os << c.name; }

class GeneralTextAtTheEdges : public ::testing::TestWithParam<BitsCase> {};

TEST_P(GeneralTextAtTheEdges, IsWrittenExactly) {
    const BitsCase& c = GetParam();
    ExpectText(FromBits(c.significand, c.sign_exponent), c.text);
}

const BitsCase kBitsCases[] = {
    // The example of the rules: 0.905731826141125 reads 1.1e-20 below the
    // halfway point, within its enlargement of 9.8e-20.
    {"halfway 0.905731826141125, nearest", 0xe7de0a7c38f516b0, 0x3ffe, "0.90573182614113"},
    {"one step down, d 6.5e-20", 0xe7de0a7c38f516af, 0x3ffe, "0.90573182614113"},
    {"two steps down, d 1.19e-19 beyond the enlargement", 0xe7de0a7c38f516ae, 0x3ffe,
     "0.90573182614112"},
    {"negative, two steps down", 0xe7de0a7c38f516ae, 0xbffe, "-0.90573182614112"},
    {"negative, one step down: away from zero", 0xe7de0a7c38f516af, 0xbffe, "-0.90573182614113"},
    {"2.500304161835745: d 4.4e-20 within 5.42e-20", 0xa004fbbf48c82608, 0x4000,
     "2.50030416183575"},
    {"1.589100943488675: d 7.12e-20 beyond 6.39e-20", 0xcb67a8e329ce22d0, 0x3fff,
     "1.58910094348867"},
    {"240.5152566814395: d 2.9e-21 within 5.59e-20", 0xf083e7dca3d40129, 0x4006, "240.51525668144"},
    {"203.6349987148685: d 9.18e-20 beyond 6.88e-20", 0xcba28f46995cbb87, 0x4006,
     "203.634998714868"},
    {"5.445297630282795e-7: d 4.25e-26 within 5.9e-26", 0x922bcce5ddc61a18, 0x3fea,
     "5.4452976302828E-7"},
    {"one step further: d 9.42e-26", 0x922bcce5ddc61a17, 0x3fea, "5.44529763028279E-7"},
    {"1.543641968077605e-300: d 1.2e-319 within 1.67e-319", 0x84527206f5721114, 0x3c1b,
     "1.54364196807761E-300"},
    {"one step further: d 2.82e-319", 0x84527206f5721113, 0x3c1b, "1.5436419680776E-300"},
    {"2.059806196244915e-4000, nearest below", 0xa0e97fbd06d8c6fa, 0x0c18,
     "2.05980619624492E-4000"},
    {"one step further", 0xa0e97fbd06d8c6f9, 0x0c18, "2.05980619624491E-4000"},
    // Exact halfway points: half-up.
    {"2^-15 = 0.000030517578125", 0x8000000000000000, 0x3ff0, "0.00003051757813"},
    {"-2^-15", 0x8000000000000000, 0xbff0, "-0.00003051757813"},
    {"2^-16 = 0.0000152587890625", 0x8000000000000000, 0x3fef, "0.00001525878906"},
    {"12345678901234550000", 0xab54a98ceb1ec4f0, 0x403e, "1.23456789012346E19"},
    {"12345678901234549999", 0xab54a98ceb1ec4ef, 0x403e, "1.23456789012345E19"},
    // The form thresholds: the extended nearest 1e-5 and the one below it.
    {"nearest 1e-5", 0xa7c5ac471b478423, 0x3fee, "0.00001"},
    {"just below nearest 1e-5", 0xa7c5ac471b478422, 0x3fee, "1E-5"},
    // 999999999999999 + 16303/16384 is the least extended >= 999999999999999.995;
    // the one below it, + 16302/16384, keeps the fixed form.
    {"least at or above 999999999999999.995", 0xe35fa9319fffffaf, 0x4030, "1E15"},
    {"just below 999999999999999.995", 0xe35fa9319fffffae, 0x4030, "1000000000000000"},
    // Carries into a new leading digit.
    {"nearest 0.99999999999999995", 0xfffffffffffffc66, 0x3ffe, "1"},
    {"largest below 1", 0xffffffffffffffff, 0x3ffe, "1"},
    {"largest below 2", 0xffffffffffffffff, 0x3fff, "2"},
    {"nearest 9999999999999.9995", 0x9184e729fffffdf4, 0x402a, "10000000000000"},
    {"nearest 9.999999999999995e-7", 0x8637bd05af6c56d2, 0x3feb, "1E-6"},
    {"nearest 0.000099999999999995", 0xd1b71758e20dddb1, 0x3ff1, "0.0001"},
    {"nearest 99999999999999.95 (below it)", 0xb5e620f47fffe666, 0x402d, "99999999999999.9"},
    {"next above 99999999999999.95", 0xb5e620f47fffe667, 0x402d, "100000000000000"},
    // Encodings the processor refuses behave as NaN; a pseudo-denormal is
    // the value it denotes (here the smallest normal).
    {"unnormal", 0x4000000000000000, 0x3fff, "Nan"},
    {"pseudo-zero", 0, 0x3fff, "Nan"},
    {"pseudo-infinity", 0, 0x7fff, "Nan"},
    {"pseudo-NaN", 0x4000000000000000, 0xffff, "Nan"},
    {"pseudo-denormal", 0x8000000000000000, 0x0000, "3.36210314311209E-4932"},
};

INSTANTIATE_TEST_SUITE_P(Table, GeneralTextAtTheEdges, ::testing::ValuesIn(kBitsCases),
                         row_name::Printed());

struct WholeCase {
    std::int64_t n;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const WholeCase& c) { return os << c.n; }

class WholeNumberText : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberText, IsTheGeneralTextOfTheExactConversion) {
    const WholeCase& c = GetParam();
    EXPECT_EQ(FloatToStr(c.n), c.text);
    ExpectText(static_cast<extended>(c.n), c.text);
}

const WholeCase kWholeCases[] = {
    {0, "0"},
    {14, "14"},
    {-5, "-5"},
    {227, "227"},
    {2000, "2000"},
    {100000000000000, "100000000000000"},
    {999999999999999, "999999999999999"},
    {-999999999999999, "-999999999999999"},
    {1000000000000000, "1E15"},
    {1234567890123456, "1.23456789012346E15"},
    {1234567890123455, "1.23456789012346E15"},
    {1234567890123454, "1.23456789012345E15"},
    {9999999999999995, "1E16"},
    {9223372036854775807, "9.22337203685478E18"},
    {std::numeric_limits<std::int64_t>::min(), "-9.22337203685478E18"},
};

INSTANTIATE_TEST_SUITE_P(Table, WholeNumberText, ::testing::ValuesIn(kWholeCases),
                         row_name::Printed());

// The exponent form's estimate of floor(b log10 2) is exact for every b an
// extended value has, and more (floattostr.cpp relies on it); the check
// itself sees the short multiplier fail just past its range.
TEST(FloorLog10Pow2, ExactOverItsWholeRange) {
    using namespace numbers::detail;
    EXPECT_TRUE(FloorLog10Pow2Holds<kFloorLog10Pow2Range>(FloorLog10Pow2, true));
    EXPECT_FALSE(FloorLog10Pow2Holds<kFloorLog10Pow2ShortRange + 1>(FloorLog10Pow2Short, false));
}

}  // namespace
