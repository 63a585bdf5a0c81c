// FloatToStr against a reference that shares none of its code: glibc's
// printf gives the decimal expansion of a long double (exact when asked for
// enough digits); the enlargement and the half-up rounding are then done on
// decimal digit strings.
#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numbers/floattostr_internal.h"
#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"

namespace {

#ifdef LOTSPLIT_HAVE_X87_EXTENDED

using numbers::extended;
using namespace numbers::testing;

// The value as the C library's long double, which is the x87 format here.
long double AsLongDouble(extended x) {
    return numbers::FromBytesAs<numbers::X87Extended>(numbers::ToBytes(x)).LongDouble();
}

// printf and strtold read the thread's locale: hold them to "C". Windows has
// no per-thread locale_t; there the program is in the C locale, as it starts.
#ifdef _WIN32
class CLocale {};
#else
class CLocale {
public:
    CLocale()
        : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))),
          previous_(uselocale(c_)) {}
    ~CLocale() {
        uselocale(previous_);
        freelocale(c_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};
#endif

// digits (no leading zero) times 10^(point - digits.size()).
struct Decimal {
    std::string digits;
    int point = 0;
};

// |x| to `significant` digits, rounded by glibc.
Decimal Print(long double ax, int significant) {
    std::vector<char> buffer(static_cast<std::size_t>(significant) + 32);
    std::snprintf(buffer.data(), buffer.size(), "%.*Le", significant - 1, ax);
    const std::string s(buffer.data());
    const auto e = s.find('e');
    Decimal d;
    d.digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : std::string());
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    return d;
}

// Enough significant digits for the expansion of ax to be exact.
int ExactDigits(long double ax) {
    int e2 = 0;
    const long double f = std::frexp(ax, &e2);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    int e = e2 - 64 + std::countr_zero(m);
    if (e >= 0) return 4 + static_cast<int>(e2 * 0.30103);
    return 24 + static_cast<int>(-e * 0.69897);
}

// a * 10^29 + b * 10842021725 for decimal digit strings a and b.
std::string EnlargedDigits(const std::string& a, const std::string& b) {
    std::string product(b.size() + 12, '0');
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const std::uint64_t v =
            static_cast<std::uint64_t>(b[b.size() - 1 - i] - '0') * 10842021725ULL + carry;
        product[product.size() - 1 - i] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    for (std::size_t i = b.size(); carry != 0; ++i) {
        product[product.size() - 1 - i] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    std::string sum = a + std::string(29, '0');
    if (product.size() > sum.size()) sum.insert(0, product.size() - sum.size(), '0');
    sum.insert(0, 1, '0');
    int c = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::size_t at = sum.size() - 1 - i;
        int v = sum[at] - '0' + c;
        if (i < product.size()) v += product[product.size() - 1 - i] - '0';
        sum[at] = static_cast<char>('0' + v % 10);
        c = v / 10;
    }
    return sum;
}

// The enlarged value: the part below one grows by 1.0842021725e-19 of itself.
Decimal Enlarge(const Decimal& y) {
    const int after = static_cast<int>(y.digits.size()) - y.point;  // digits after the point
    if (after <= 0) return y;
    const std::string fraction =
        y.point > 0 ? y.digits.substr(static_cast<std::size_t>(y.point)) : y.digits;
    std::string sum = EnlargedDigits(y.digits, fraction);
    const int scale = after + 29;
    const auto first = sum.find_first_not_of('0');
    sum.erase(0, first);
    Decimal v;
    v.point = static_cast<int>(sum.size()) - scale;
    v.digits = sum;
    return v;
}

char DigitAt(const Decimal& v, int i) {
    return i >= 0 && i < static_cast<int>(v.digits.size()) ? v.digits[static_cast<std::size_t>(i)]
                                                           : '0';
}

// The first `keep` digits of v rounded half up; `point` grows on a carry.
std::string RoundHalfUp(const Decimal& v, int keep, int* point) {
    std::string kept;
    for (int i = 0; i < keep; ++i) kept += DigitAt(v, i);
    *point = v.point;
    if (DigitAt(v, keep) >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(0, 1, '1');
            ++*point;
        }
    }
    return kept;
}

bool Ambiguous(const Decimal& v, const Decimal& y, int keep) {
    const int trusted_end = v.point - y.point + static_cast<int>(y.digits.size()) - 3;
    if (trusted_end < keep) return true;
    const char first = DigitAt(v, keep);
    if (first != '5' && first != '4') return false;
    const char rest = first == '5' ? '0' : '9';
    for (int i = keep + 1; i <= trusted_end; ++i) {
        if (DigitAt(v, i) != rest) return false;
    }
    return true;
}

std::string StripTrailingZeros(std::string s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string Reference(long double x) {
    if (std::isnan(x)) return "Nan";
    if (std::isinf(x)) return x > 0 ? "+Inf" : "-Inf";
    if (x == 0) return "0";
    const std::string sign = std::signbit(x) ? "-" : "";
    const long double ax = std::fabs(x);
    const int exact = ExactDigits(ax);

    bool exponent_form = ax < 0.00001L;
    if (!exponent_form && ax < 1e16L) {
        const Decimal y = Print(ax, exact);
        std::string head = y.digits;
        head.resize(std::max<std::size_t>(head.size(), 18), '0');
        exponent_form = y.point > 15 || (y.point == 15 && head >= "999999999999999995");
    } else if (!exponent_form) {
        exponent_form = true;
    }

    if (!exponent_form) {
        const Decimal y = Print(ax, exact);
        const int k = y.point >= 1 ? y.point : 1;
        const int decimals = 15 - k;
        const Decimal v = Enlarge(y);
        int point = 0;
        std::string r = RoundHalfUp(v, v.point + decimals, &point);
        // r holds the value times 10^decimals; put the integer digits in front.
        if (static_cast<int>(r.size()) <= decimals)
            r.insert(0, static_cast<std::size_t>(decimals) + 1 - r.size(), '0');
        const std::string integer = r.substr(0, r.size() - static_cast<std::size_t>(decimals));
        const std::string fraction =
            StripTrailingZeros(r.substr(r.size() - static_cast<std::size_t>(decimals)));
        return sign + integer + (fraction.empty() ? "" : "." + fraction);
    }

    int significant = std::min(40, exact);
    for (;;) {
        const Decimal y = Print(ax, significant);
        const Decimal v = Enlarge(y);
        if (significant < exact && Ambiguous(v, y, 15)) {
            significant = exact;
            continue;
        }
        int point = 0;
        const std::string r = RoundHalfUp(v, 15, &point);
        const std::string mantissa = StripTrailingZeros(r.substr(0, 15));
        const int exponent = point - 1;
        return sign + mantissa.substr(0, 1) +
               (mantissa.size() > 1 ? "." + mantissa.substr(1) : "") + "E" +
               std::to_string(exponent);
    }
}

extended FromBits(std::uint64_t significand, std::uint16_t sign_exponent) {
    return Bits(sign_exponent, significand);
}

// Checks one value: FloatToStr against the reference, and the two routes
// against each other. Returns false on the first disagreement.
bool Agrees(extended x) {
    const auto bits = numbers::testing::BitsOf(x);
    const std::string expected = Reference(AsLongDouble(x));
    const std::string text = numbers::FloatToStr(x);
    EXPECT_EQ(text, expected) << "bits " << bits;
    const std::string exact =
        numbers::detail::GeneralTextExact(bits.significand, bits.sign_exponent);
    EXPECT_EQ(exact, expected) << "exact route, bits " << bits;
    const auto fast = numbers::detail::GeneralTextFast(bits.significand, bits.sign_exponent);
    if (fast) {
        EXPECT_EQ(*fast, expected) << "fast route, bits " << bits;
    }
    return text == expected && exact == expected && (!fast || *fast == expected);
}

class FloatToStrDifferential : public ::testing::Test {
protected:
    CLocale locale_;
    std::mt19937_64 random_{20261216};
};

// The reference itself, on values whose texts are known.
TEST_F(FloatToStrDifferential, ReferenceKnowsTheRules) {
    EXPECT_EQ(Reference(AsLongDouble(extended(1) / 3)), "0.33333333333333");
    EXPECT_EQ(Reference(AsLongDouble(FromBits(0xe7de0a7c38f516b0, 0x3ffe))), "0.90573182614113");
    EXPECT_EQ(Reference(AsLongDouble(FromBits(0xe7de0a7c38f516ae, 0x3ffe))), "0.90573182614112");
    EXPECT_EQ(Reference(AsLongDouble(extended(1999999999999999) / 2)), "1000000000000000");
    EXPECT_EQ(Reference(AsLongDouble(-numbers::testing::Decimal(1, 7))), "-1E-7");
    EXPECT_EQ(Reference(AsLongDouble(SmallestSubnormal())), "3.64519953188247E-4951");
    EXPECT_EQ(Reference(AsLongDouble(Largest())), "1.18973149535723E4932");
}

TEST_F(FloatToStrDifferential, RandomBitPatternsOverTheWholeRange) {
    for (int i = 0; i < 150000; ++i) {
        const std::uint64_t r = random_();
        // Any sign, any exponent but 7FFF (infinities and NaNs).
        const auto exponent = static_cast<std::uint16_t>(r % 0x7FFF);
        const auto sign_exponent = static_cast<std::uint16_t>(exponent | ((r >> 63) << 15));
        std::uint64_t significand = random_();
        if (exponent != 0)
            significand |= std::uint64_t{1} << 63;
        else
            significand &= ~(std::uint64_t{1} << 63);
        if (!Agrees(FromBits(significand, sign_exponent))) return;
    }
}

TEST_F(FloatToStrDifferential, RandomValuesOfTheCalculatorsMagnitudes) {
    // 2^-20 .. 2^55: both forms and both thresholds.
    for (int i = 0; i < 150000; ++i) {
        const std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
        const auto exponent =
            static_cast<std::uint16_t>(16383 - 20 + static_cast<int>(random_() % 76));
        const std::uint16_t sign = (random_() & 1) != 0 ? 0x8000 : 0;
        if (!Agrees(FromBits(significand, static_cast<std::uint16_t>(sign | exponent)))) return;
    }
}

TEST_F(FloatToStrDifferential, SubnormalsAndShortSignificands) {
    for (int i = 0; i < 40000; ++i) {
        // Below 64 bits: a set top bit with exponent 0 is a pseudo-denormal,
        // which glibc reads otherwise than the processor.
        const int width = 1 + static_cast<int>(random_() % 63);
        const std::uint64_t significand = random_() >> (64 - width);
        if (significand == 0) continue;
        if (!Agrees(FromBits(significand, 0))) return;
        // Few significant bits, at any exponent and at the calculator's:
        // exact decimal ties.
        const std::uint64_t normal = (significand << (64 - width)) | (std::uint64_t{1} << 63);
        const auto exponent = static_cast<std::uint16_t>(1 + random_() % 0x7FFE);
        if (!Agrees(FromBits(normal, exponent))) return;
        const auto moderate =
            static_cast<std::uint16_t>(16383 - 20 + static_cast<int>(random_() % 85));
        if (!Agrees(FromBits(normal, moderate))) return;
    }
}

// Every binary exponent at its two ends and once in between, and every
// width of subnormal.
TEST_F(FloatToStrDifferential, EveryExponent) {
    for (std::uint16_t exponent = 1; exponent < 0x7FFF; ++exponent) {
        for (const std::uint64_t significand :
             {std::uint64_t{1} << 63, ~std::uint64_t{0}, random_() | (std::uint64_t{1} << 63)}) {
            if (!Agrees(FromBits(significand, exponent))) return;
        }
    }
    for (int width = 1; width < 64; ++width) {
        const std::uint64_t top = std::uint64_t{1} << (width - 1);
        if (!Agrees(FromBits(top, 0)) || !Agrees(FromBits(top | (top - 1), 0x8000))) return;
    }
}

// Values next to a decimal halfway point at the last digit shown, in both
// forms and over the whole range: the nearest extended to the halfway
// point (by glibc's strtold) and its neighbours.
TEST_F(FloatToStrDifferential, NextToHalfwayPoints) {
    for (int i = 0; i < 30000; ++i) {
        std::string text;
        const std::uint64_t digits = 100000000000000 + random_() % 900000000000000;  // 15 digits
        const int kind = static_cast<int>(random_() % 3);
        if (kind == 0) {
            // Fixed form: k integer digits, 15 - k decimals, then the 5.
            const int k = 1 + static_cast<int>(random_() % 15);
            std::string all = std::to_string(digits);
            text = (k == 1 && random_() % 2 == 0)
                       ? "0." + all.substr(1)
                       : all.substr(0, static_cast<std::size_t>(k)) + "." +
                             all.substr(static_cast<std::size_t>(k));
            text += "5";
            if (text.back() == '.') text.pop_back();
        } else {
            const int exponent = kind == 1 ? -4950 + static_cast<int>(random_() % 9883)
                                           : -25 + static_cast<int>(random_() % 60);
            text = std::to_string(digits) + "5e" + std::to_string(exponent - 15);
        }
        const long double nearest = strtold(text.c_str(), nullptr);
        if (!std::isfinite(nearest) || nearest == 0) continue;
        long double below = nearest;
        long double above = nearest;
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(text);
            if (!Agrees(FromX87(below)) || !Agrees(FromX87(above))) return;
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, std::numeric_limits<long double>::infinity());
        }
    }
}

TEST_F(FloatToStrDifferential, WholeNumbersAreTheGeneralTextOfTheirConversion) {
    for (int i = 0; i < 50000; ++i) {
        const int width = 1 + static_cast<int>(random_() % 63);
        auto n = static_cast<std::int64_t>(random_() >> (64 - width));
        if (i % 2 == 0 && n >= 1000000000000000) {
            // A tie at the 15th digit: ...d5, ...d50, ...
            const auto unit =
                static_cast<std::int64_t>(std::pow(10, std::floor(std::log10(n)) - 14));
            n = n / unit * unit + unit / 2;
        }
        if ((random_() & 1) != 0) n = -n;
        const std::string expected = Reference(static_cast<long double>(n));
        ASSERT_EQ(numbers::FloatToStr(n), expected) << n;
    }
}

#else

TEST(FloatToStrDifferential, AgainstTheCLibrary) {
    GTEST_SKIP() << "the C library's long double is not the x87 format here";
}

#endif

}  // namespace
