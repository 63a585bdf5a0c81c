// Arbitrary bytes as an entry text: either a value or the parse failure with
// its exact message, and the reading agrees with an independent check of the
// accepted form.
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/numbers.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s for the text [", what);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "] (%zu bytes)\n", text.size());
    std::abort();
}

// The accepted form, [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?, read
// by hand: std::regex, compiled with the fuzzer's coverage, cost most of
// each execution and drew the fuzzer into the regex engine's branches.
bool IsNumberForm(std::string_view s) {
    std::size_t i = 0;
    const auto sign = [&] {
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    };
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    sign();
    const std::size_t whole = digits();
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        sign();
        if (digits() == 0) return false;
    }
    return i == s.size();
}

bool SignBit(numbers::extended x) { return (numbers::ToBytes(x)[9] & 0x80) != 0; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// For at most 19 significant digits and n = e - c within -27..27 the reading
// is the nearest extended value, which strtold gives in the C locale.
void CheckShortEntry(std::string_view s, numbers::extended value) {
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    std::string digits;
    long c = 0;
    bool in_fraction = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            in_fraction = true;
            continue;
        }
        if (!digits.empty() || s[i] != '0') digits += s[i];
        if (in_fraction) ++c;
    }
    long e = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        for (; i < s.size(); ++i)
            if (e < 100000) e = e * 10 + (s[i] - '0');
        if (negative) e = -e;
    }
    if (digits.size() > 19 || e - c < -27 || e - c > 27) return;
#ifdef LOTSPLIT_HAVE_X87_EXTENDED
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(s);
    const numbers::ExtendedBytes nearest = numbers::BytesOf(
        numbers::X87Extended::FromLongDouble(strtold_l(copy.c_str(), nullptr, c_locale)));
    if (numbers::ToBytes(value) != nearest) Fail("not the nearest value", s);
#else
    (void)value;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    numbers::SetArithmeticEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view s = Trimmed(text);
    const bool acceptable =
        text.find(',') == std::string_view::npos && s.size() <= 255 && IsNumberForm(s);
    numbers::extended value = 0;
    try {
        value = numbers::StrToFloat(text);
    } catch (const numbers::EConvertError& e) {
        if (acceptable) Fail("rejected a number", text);
        const std::string expected = "\"" + std::string(text) + "\" is an invalid float";
        if (e.Message() != expected) Fail("wrong failure message", text);
        // what() is a C string: a zero byte in the text ends it there.
        if (std::string_view(e.what()) != std::string_view(expected.c_str()))
            Fail("what() is not the message up to its first zero byte", text);
        return 0;
    }
    if (!acceptable) Fail("accepted a text that is not a number", text);
    if (IsNaN(value)) Fail("read as a NaN", text);
    if (SignBit(value) != (s[0] == '-')) Fail("wrong sign", text);
    if (s.find_first_of("123456789") >= s.find_first_of("eE")) {
        if (value != 0) Fail("no non-zero digit, yet not zero", text);
    } else if (IsInf(value) && s.find_first_of("eE") == std::string_view::npos) {
        Fail("at most 255 digits overflowed", text);
    }
    CheckShortEntry(s, value);

    // Whatever was read rounds without a trap or undefined behaviour.
    const std::int64_t whole = numbers::Round(value);
    const numbers::extended half = numbers::extended(1) / 2;
    if (IsFinite(value) && Abs(value) < numbers::extended(9200000000000000000) &&
        Abs(static_cast<numbers::extended>(whole) - value) > half)
        Fail("Round is not the nearest whole number", text);
    return 0;
}
