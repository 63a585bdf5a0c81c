// StrToFloat: a table of entry texts with the value each reads as or its
// rejection, and the failure's message.
#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numbers/numbers.h"
#include "numbers/tests/extended_testing.h"
#include "tests/row_name.h"

namespace {

using numbers::EConvertError;
using numbers::extended;
using numbers::StrToFloat;
using namespace numbers::testing;

const extended kInf = Infinity();

std::string Repeat(char ch, std::size_t n) { return std::string(n, ch); }

std::string InvalidFloatMessage(const std::string& text) {
    return "\"" + text + "\" is an invalid float";
}

// What a reading gives: a value, or the failure with its message.
struct Reading {
    std::optional<extended> value;
    std::string failure;
};

Reading Read(const std::string& text) {
    try {
        return {StrToFloat(text), {}};
    } catch (const EConvertError& e) {
        return {std::nullopt, e.what()};
    }
}

// ---------------------------------------------------------------------------
// The reading table: the value read, bit for bit, or the failure.

struct ReadCase {
    std::string name;
    std::string text;
    std::optional<extended> value;  // empty: the text is rejected
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

ReadCase Value(std::string name, std::string text, extended value) {
    return {std::move(name), std::move(text), value};
}
ReadCase Rejected(std::string name, std::string text) {
    return {std::move(name), std::move(text), std::nullopt};
}

const std::vector<ReadCase>& ReadingTable() {
    static const std::vector<ReadCase> table = {
        Value("plain", "12.5", Decimal(125, 1)),
        Value("spaces around", "   12  ", extended(12)),
        Value("followed by a tab", "12\t", extended(12)),
        Value("control characters at both ends", std::string("\n\r\x01 12\x1f\x00", 8),
              extended(12)),
        Value("plus sign", "+5", extended(5)),
        Value("negative fraction", "-0.25", -Decimal(25, 2)),
        Value("ends in its point", "5.", extended(5)),
        Value("begins with its point", ".5", Decimal(5, 1)),
        Value("negative, begins with its point", "-.5", -Decimal(5, 1)),
        Value("exponent", "1e3", extended(1000)),
        Value("negative exponent", "2.5E-3", Decimal(25, 4)),
        Value("exponent with plus and leading zero", "1E+05", extended(100000)),
        Value("point then exponent", "5.e1", extended(50)),
        Value("leading zeros", "0100", extended(100)),
        Value("price", "99.9", Decimal(999, 1)),
        Value("unit weight", "28.3495231", Decimal(283495231, 7)),
        Value("amount", "15.99", Decimal(1599, 2)),
        Value("zero", "0", extended(0)),
        Value("negative zero keeps its sign", "-0", -extended(0)),
        Value("zero with a huge exponent", "0e99999", extended(0)),
        Value("zero with a huge negative exponent", "0.000e-99999", extended(0)),
        Value("negative zero with a huge exponent", "-0e99999", -extended(0)),
        Value("1e5000 is an infinity", "1e5000", kInf),
        Value("-1e5000 is minus infinity", "-1e5000", -kInf),
        Value("1e-5000 is zero", "1e-5000", extended(0)),
        Value("-1e-5000 is minus zero", "-1e-5000", -extended(0)),
        Value("exponent beyond 32 bits", "1e4294967296", kInf),
        Value("exponent beyond 64 bits", "1e18446744073709551617", kInf),
        Value("negative exponent beyond 64 bits", "-1e-18446744073709551617", -extended(0)),
        Value("19 nines", "9999999999999999999", extended(9999999999999999999u)),
        Value("2^64 exactly", "18446744073709551616", PowerOfTwo(64)),
        Rejected("comma as decimal", "1,5"),
        Rejected("comma grouping thousands", "1,000"),
        Rejected("comma at the end", "12,"),
        Rejected("comma with spaces", " 1,5 "),
        Rejected("space inside", "1 000"),
        Rejected("empty", ""),
        Rejected("only spaces", "   "),
        Rejected("lone point", "."),
        Rejected("lone minus", "-"),
        Rejected("lone plus", "+"),
        Rejected("sign and point", "-."),
        Rejected("exponent without digits", "1e"),
        Rejected("exponent with sign only", "1e+"),
        Rejected("exponent without mantissa", "e5"),
        Rejected("point and exponent only", ".e5"),
        Rejected("letter after digits", "12a"),
        Rejected("currency sign", "$10"),
        Rejected("hexadecimal", "0x10"),
        Rejected("Inf", "Inf"),
        Rejected("NaN", "NaN"),
        Rejected("second point", "1.2.3"),
        Rejected("fraction in exponent", "1e5.5"),
        Rejected("two signs", "+-1"),
        Rejected("sign after spaces inside", "- 1"),
        Rejected("two exponent signs", "1e--5"),
        Rejected("character 127 is not trimmed", "12\x7f"),
        Rejected("no-break space is not trimmed",
                 "\xc2\xa0"
                 "12"),
        Rejected("zero byte inside", std::string("1\0"
                                                 "2",
                                                 3)),
        Rejected("256 digits", Repeat('1', 256)),
        Rejected("minus and 255 digits", "-" + Repeat('1', 255)),
        Rejected("point and 255 digits", "." + Repeat('1', 255)),
        Rejected("256 digits within spaces", "  " + Repeat('1', 256) + "  "),
    };
    return table;
}

class ReadingTableTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTableTest, ReadsTheValueOrRejectsTheTextAsGiven) {
    const ReadCase& c = GetParam();
    numbers::testing::UnderBothEnvironments([&] {
        const Reading r = Read(c.text);
        if (c.value) {
            ASSERT_TRUE(r.value.has_value()) << r.failure;
            EXPECT_SAME_EXTENDED(*c.value, *r.value);
        } else {
            ASSERT_FALSE(r.value.has_value()) << "read as " << numbers::FloatToStr(*r.value);
            // The message names the text untrimmed (a zero byte ends what()).
            EXPECT_EQ(r.failure, InvalidFloatMessage(c.text).c_str());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Entries, ReadingTableTest, ::testing::ValuesIn(ReadingTable()),
                         row_name::Printed());

TEST(StrToFloatFailure, MessageIsTheTemplateWithTheUntrimmedText) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"abc", "\"abc\" is an invalid float"},
        {"", "\"\" is an invalid float"},
        {"  12a \t", "\"  12a \t\" is an invalid float"},
        {" 1,000 ", "\" 1,000 \" is an invalid float"},
        {"\"", "\"\"\" is an invalid float"},
        {"%s %d", "\"%s %d\" is an invalid float"},
    };
    for (const Case& c : cases) {
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << "no failure for [" << c.text << "]";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}

// A zero byte in the text is part of the message: Message() holds all of
// it, closing quote included, where what() stops at the zero byte.
TEST(StrToFloatFailure, MessageKeepsZeroBytes) {
    const std::string text{'1', '\0', '2'};
    try {
        StrToFloat(text);
        FAIL() << "no failure";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), InvalidFloatMessage(text));
        EXPECT_EQ(e.Message().size(), text.size() + 22);
        EXPECT_STREQ(e.what(), "\"1");
    }
}

// A listener that counts its calls and hands out notes naming the count.
struct CountingNote : EConvertError::RaiseNote {
    explicit CountingNote(int n) : call(n) {}
    int call;
};
int listenerCalls = 0;
std::shared_ptr<const EConvertError::RaiseNote> CountRaise() noexcept {
    return std::make_shared<CountingNote>(++listenerCalls);
}

// Restores "no listener" however the test ends.
struct ListenerGuard {
    explicit ListenerGuard(EConvertError::RaiseListener listener) {
        EConvertError::SetRaiseListener(listener);
    }
    ~ListenerGuard() { EConvertError::SetRaiseListener(nullptr); }
};

const CountingNote* NoteOf(const EConvertError& e) {
    return dynamic_cast<const CountingNote*>(e.Note());
}

// The listener is called once per failure, as it is raised, and what it
// returns stays with that failure and its copies; an accepted text calls it
// not at all.
TEST(StrToFloatFailure, EachRaiseCallsTheListenerOnceAndKeepsItsNote) {
    const ListenerGuard guard(CountRaise);
    listenerCalls = 0;
    EXPECT_NO_THROW(static_cast<void>(StrToFloat("2.5")));
    EXPECT_EQ(listenerCalls, 0);
    for (const char* text : {"x", "1,5"}) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "no failure for " << text;
        } catch (const EConvertError& e) {
            const int expected = listenerCalls;
            ASSERT_NE(NoteOf(e), nullptr);
            EXPECT_EQ(NoteOf(e)->call, expected);
            const EConvertError copy =
                e;  // NOLINT(performance-unnecessary-copy-initialization): a copy is what is tested
            EXPECT_EQ(copy.Note(), e.Note());
            EXPECT_EQ(copy.Message(), e.Message());
        }
    }
    EXPECT_EQ(listenerCalls, 2);
}

TEST(StrToFloatFailure, WithoutAListenerThereIsNoNote) {
    EConvertError::SetRaiseListener(nullptr);
    try {
        StrToFloat("x");
        FAIL() << "no failure";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Note(), nullptr);
        EXPECT_EQ(e.Message(), "\"x\" is an invalid float");
    }
}

// ---------------------------------------------------------------------------
// The reading rule written out plainly, one rounded operation at a time, as
// the oracle for inputs the table cannot cover.

extended LiteralFactor(std::int64_t k) {
    extended f = extended(1);
    for (std::int64_t i = 0; i < k && !IsInf(f); ++i) f = f * extended(10);
    return f;
}

extended LiteralApply(extended x, std::int64_t n) {
    const std::int64_t m = n < 0 ? -n : n;
    auto apply = [n](extended v, extended f) { return n >= 0 ? v * f : v / f; };
    if (m <= 4930) return apply(x, LiteralFactor(m));
    return apply(apply(x, LiteralFactor(4930)), LiteralFactor(m - 4930));
}

// digits: the integer and fraction digits in order; c: how many are fraction.
extended LiteralReading(const std::string& digits, std::int64_t c, std::int64_t e, bool negative) {
    extended acc = extended(0);
    for (char ch : digits) {
        acc = acc * extended(10);
        acc = acc + static_cast<extended>(ch - '0');
    }
    if (negative) acc = acc * -extended(1);
    if (acc == extended(0)) return acc;
    return LiteralApply(acc, e - c);
}

TEST(StrToFloatValue, FactorsAreTheRepeatedProductsOnBothSidesOfTheSplit) {
    // 1e±k for every k where the result can still be finite and non-zero,
    // and a little beyond; the accumulator 1 shows the factor itself.
    for (std::int64_t k = 0; k <= 9900; ++k) {
        const std::string digits = "1";
        ASSERT_EQ(numbers::testing::BitsOf(StrToFloat("1e" + std::to_string(k))),
                  numbers::testing::BitsOf(LiteralApply(extended(1), k)))
            << "1e" << k;
        ASSERT_EQ(numbers::testing::BitsOf(StrToFloat("1e-" + std::to_string(k))),
                  numbers::testing::BitsOf(LiteralApply(extended(1), -k)))
            << "1e-" << k;
    }
    EXPECT_TRUE(IsInf(StrToFloat("1e4933")));
    EXPECT_TRUE(IsFinite(StrToFloat("1e4932")));
    EXPECT_NEAR(ApproxDouble(StrToFloat("1e4932") / LiteralFactor(4900)), 1e32, 1e18);
    // Below the smallest subnormal, about 3.6e-4951, a reading gives zero.
    EXPECT_GT(StrToFloat("4e-4951"), extended(0));
    EXPECT_EQ(StrToFloat("1e-4952"), extended(0));
}

TEST(StrToFloatValue, LongAccumulatorsFollowTheDigitByDigitRule) {
    // Many digits, each step rounded twice: not the correctly rounded value,
    // and not what a 64-bit integer would hold.
    std::mt19937_64 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t int_digits = rng() % 120;
        const std::size_t frac_digits = rng() % 120 + (int_digits == 0 ? 1 : 0);
        std::string digits;
        for (std::size_t i = 0; i < int_digits + frac_digits; ++i)
            digits += static_cast<char>('0' + rng() % 10);
        const bool negative = rng() % 2 != 0;
        const std::int64_t e = static_cast<std::int64_t>(rng() % 20000) - 10000;
        std::string text = (negative ? "-" : "") + digits.substr(0, int_digits) + "." +
                           digits.substr(int_digits) + "e" + std::to_string(e);
        const extended expected =
            LiteralReading(digits, static_cast<std::int64_t>(frac_digits), e, negative);
        ASSERT_EQ(numbers::testing::BitsOf(StrToFloat(text)), numbers::testing::BitsOf(expected))
            << text;
    }
}

TEST(StrToFloatValue, TheLongestEntriesAreRead) {
    const std::string ones = Repeat('1', 255);
    const extended value = StrToFloat("      " + ones + "\t\t  ");
    EXPECT_SAME_EXTENDED(LiteralReading(ones, 0, 0, false), value);
    EXPECT_NEAR(ApproxDouble(value / LiteralFactor(254)), 1.1111111111111111, 1e-15);

    const std::string nines = Repeat('9', 255);
    EXPECT_SAME_EXTENDED(LiteralReading(nines, 0, 0, false), StrToFloat(nines));
    const std::string fraction = "." + Repeat('3', 254);
    EXPECT_SAME_EXTENDED(LiteralReading(Repeat('3', 254), 254, 0, false), StrToFloat(fraction));
    EXPECT_NEAR(ApproxDouble(StrToFloat(fraction)), 1.0 / 3.0, 1e-16);

    // A huge accumulator with a negative exponent is still computed in full,
    // in two factors: about 1e254 / 1e4930 / 1e70.
    const std::string big = Repeat('7', 240) + "e-5000";
    ASSERT_EQ(big.size(), 246u);
    const extended small = StrToFloat(big);
    EXPECT_SAME_EXTENDED(LiteralReading(Repeat('7', 240), 0, -5000, false), small);
    EXPECT_GT(small, extended(0));
    EXPECT_TRUE(IsFinite(small) && small >= SmallestNormal());
}

TEST(StrToFloatValue, HugeExponentsReturnTheirLimitAtOnce) {
    const std::string digits250 = Repeat('9', 250);
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("1e" + digits250));
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("1e+" + digits250));
    EXPECT_SAME_EXTENDED(-kInf, StrToFloat("-1e" + Repeat('8', 250)));
    EXPECT_SAME_EXTENDED(extended(0), StrToFloat("1e-" + digits250));
    EXPECT_SAME_EXTENDED(-extended(0), StrToFloat("-1e-" + digits250));
    EXPECT_SAME_EXTENDED(extended(0), StrToFloat("0e" + digits250));
    EXPECT_SAME_EXTENDED(extended(0), StrToFloat("." + Repeat('0', 120) + "e" + Repeat('9', 130)));
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("1e4294967296"));
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("1e9223372036854775807"));
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("1e9223372036854775808"));
    EXPECT_SAME_EXTENDED(extended(0), StrToFloat("1e-9223372036854775808"));
    // Many fraction digits against a huge exponent: n = e - c must not wrap.
    EXPECT_SAME_EXTENDED(kInf, StrToFloat("." + Repeat('1', 100) + "e" + Repeat('9', 150)));
    EXPECT_SAME_EXTENDED(extended(0), StrToFloat(Repeat('1', 100) + "e-" + Repeat('9', 150)));
    // Leading zeros in the exponent count for nothing.
    EXPECT_SAME_EXTENDED(extended(1000), StrToFloat("1e" + Repeat('0', 250) + "3"));
    // An exponent that brings a long fraction back into range.
    EXPECT_SAME_EXTENDED(LiteralReading("1" + Repeat('0', 200), 200, 4933, false),
                         StrToFloat("1." + Repeat('0', 200) + "e4933"));
    EXPECT_TRUE(IsInf(StrToFloat("1." + Repeat('0', 200) + "e4933")));
    EXPECT_TRUE(IsFinite(StrToFloat("0." + Repeat('0', 200) + "1e5133")));
}

// For at most 19 significant digits and n between -27 and 27 the reading is
// the extended value nearest to the decimal number, which glibc's strtold
// (in the C locale) computes independently.
TEST(StrToFloatValue, ShortEntriesAreTheNearestValue) {
#ifndef LOTSPLIT_HAVE_X87_EXTENDED
    GTEST_SKIP() << "the C library's long double is not the x87 format here";
#else
#ifdef _WIN32
    // No locale_t on Windows; the program is in the C locale, as it starts.
    const auto strtold_in_c = [](const std::string& text) {
        return std::strtold(text.c_str(), nullptr);
    };
#else
    locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(c_locale, nullptr);
    const auto strtold_in_c = [c_locale](const std::string& text) {
        return strtold_l(text.c_str(), nullptr, c_locale);
    };
#endif
    std::mt19937_64 rng(7);
    for (int round = 0; round < 50000; ++round) {
        const int significant = static_cast<int>(rng() % 19) + 1;
        std::string digits = std::to_string(rng() % 9 + 1);
        for (int i = 1; i < significant; ++i) digits += static_cast<char>('0' + rng() % 10);
        const int point = static_cast<int>(rng() % (significant + 1));
        const int c = significant - point;
        const int n = static_cast<int>(rng() % 55) - 27;
        const int e = n + c;
        std::string text = (rng() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                           digits.substr(point) + "E" + std::to_string(e);
        const extended expected = FromX87(strtold_in_c(text));
        ASSERT_EQ(numbers::testing::BitsOf(StrToFloat(text)), numbers::testing::BitsOf(expected))
            << text;
    }
#ifndef _WIN32
    freelocale(c_locale);
#endif
#endif
}

// ---------------------------------------------------------------------------
// The user's locale plays no part: under a comma-decimal locale every entry
// reads exactly as in the C locale.

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

TEST(StrToFloatLocale, CommaDecimalLocaleChangesNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the C library of WebAssembly (musl) has no comma-decimal locale: its "
                    "decimal point is \".\" in every locale";
#endif
    std::vector<Reading> in_c;
    std::vector<std::string> texts;
    for (const ReadCase& c : ReadingTable()) texts.push_back(c.text);
    texts.push_back("1.5e-3");
    texts.push_back("3,14");
    texts.push_back("1.234,5");
    for (const std::string& t : texts) in_c.push_back(Read(t));

#ifdef _WIN32
    const char* const kGerman = "German_Germany.1252";  // Windows names its locales its own way
#else
    const char* const kGerman = "de_DE.UTF-8";
#endif
    ScopedLocale german(kGerman);
    ASSERT_TRUE(german.ok()) << "the locale " << kGerman << " is not available: on Debian install "
                             << "the 'locales' package and generate it (locale-gen)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "not a comma-decimal locale";
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library does not follow the locale";

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Reading r = Read(texts[i]);
        ASSERT_EQ(r.value.has_value(), in_c[i].value.has_value()) << texts[i];
        if (r.value)
            EXPECT_SAME_EXTENDED(*in_c[i].value, *r.value) << texts[i];
        else
            EXPECT_EQ(r.failure, in_c[i].failure);
    }
}

}  // namespace
