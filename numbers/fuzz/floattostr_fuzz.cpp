// The general text of arbitrary 80-bit patterns, invalid encodings included:
// the text must have the general text's shape, and the fast route, wherever
// it answers, must agree with the exact one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/floattostr_internal.h"

namespace {

// Ten input bytes become a significand and a sign-exponent word, which GeneralText turns into
// text. ShapeFault first judges that text by its form alone; the exact route and, where it
// answers, the fast route must then give the same text, and flipping the sign bit may change only
// the sign. The first disagreement goes to Fail, which prints the text with its bits and aborts,
// so that the fuzzer records the input as a crash.
[[noreturn]] void Fail(const char* what, const std::string& text, std::uint64_t significand,
                       std::uint16_t sign_exponent) {
    std::fprintf(stderr, "%s: \"%s\" for %04x:%016llx\n", what, text.c_str(), sign_exponent,
                 static_cast<unsigned long long>(significand));
    std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "Nan" | "+Inf" | "-Inf" | "0" | -?(fixed | d(.d+)?E-?d+), at most 15
// significant digits (16 only for the carry to 1000000000000000), no
// trailing zero after the point, no leading zero except a lone "0" before it.
const char* ShapeFault(const std::string& t) {
    if (t == "Nan" || t == "+Inf" || t == "-Inf" || t == "0") return nullptr;
    std::size_t i = 0;
    // An empty text is handled too: t[t.size()] reads as a zero character, and the text then fails
    // for want of an integer digit.
    if (t[i] == '-') ++i;
    const std::size_t start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    const std::size_t integer_digits = i - start;
    if (integer_digits == 0) return "no integer digit";
    if (t[start] == '0' && integer_digits > 1) return "leading zero";
    std::size_t decimals = 0;
    if (i < t.size() && t[i] == '.') {
        const std::size_t first = ++i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        decimals = i - first;
        if (decimals == 0) return "point without decimals";
        if (t[i - 1] == '0') return "trailing zero";
    }
    if (i == t.size()) {
        // Fixed form.
        if (t[start] == '0' && decimals == 0) return "negative zero";
        if (t[start] == '0' && decimals > 14) return "more than 14 decimals below one";
        // A lone 0 before the point counts as a digit here, so 0.12345678901234 (1 + 14) just
        // fits.
        if (integer_digits + decimals > 15 && !(integer_digits == 16 && decimals == 0)) {
            return "more than 15 digits";
        }
        if (integer_digits == 16 && t.compare(start, 16, "1000000000000000") != 0) {
            return "16 digits other than the carry";
        }
        return nullptr;
    }
    if (t[i] != 'E') return "unexpected character";
    if (integer_digits != 1 || t[start] == '0') return "mantissa not d.ddd";
    if (decimals > 14) return "more than 15 significant digits";
    ++i;
    const bool negative = i < t.size() && t[i] == '-';
    if (negative) ++i;
    const std::size_t exponent_start = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i != t.size() || i == exponent_start) return "bad exponent";
    // This refuses E0 as well as padded exponents such as E05.
    if (t[exponent_start] == '0') return "exponent with leading zero";
    const long exponent = std::strtol(t.c_str() + exponent_start, nullptr, 10);
    // E-4 and E14 are refused, E-5 and E15 accepted. The outer limits are those of the format: the
    // smallest denormal is about 3.6E-4951, the largest finite value about 1.2E4932. An exponent
    // too long for a long saturates in strtol and so fails here too.
    if (negative ? (exponent < 5 || exponent > 4951) : (exponent < 15 || exponent > 4932)) {
        return "exponent outside the exponent form's range";
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) return 0;
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, data, sizeof significand);
    std::memcpy(&sign_exponent, data + 8, sizeof sign_exponent);

    const std::string text = numbers::detail::GeneralText(significand, sign_exponent);
    // Checking the shape once is enough for both routes, since their texts must equal this one.
    if (const char* fault = ShapeFault(text)) Fail(fault, text, significand, sign_exponent);
    const std::string exact = numbers::detail::GeneralTextExact(significand, sign_exponent);
    if (exact != text) Fail("exact route differs", exact, significand, sign_exponent);
    // An empty result is no failure: the fast route may decline a value.
    if (const auto fast = numbers::detail::GeneralTextFast(significand, sign_exponent)) {
        if (*fast != exact) Fail("fast route differs", *fast, significand, sign_exponent);
    }
    // The sign bit only adds a "-" in front of a number.
    const std::string flipped = numbers::detail::GeneralText(
        significand, static_cast<std::uint16_t>(sign_exponent ^ 0x8000));
    // The input may carry either sign, so the two texts are sorted by sign before they are
    // compared.
    const std::string& positive = (sign_exponent & 0x8000) != 0 ? flipped : text;
    const std::string& negative = (sign_exponent & 0x8000) != 0 ? text : flipped;
    const bool number = positive != "Nan" && positive != "+Inf" && positive != "0";
    // Nan and 0 must read the same with either sign, and +Inf must become -Inf; 1.5 must become
    // -1.5.
    if (number ? negative != "-" + positive
               : (positive == "+Inf" ? negative != "-Inf" : negative != positive)) {
        Fail("sign not symmetric", negative, significand, sign_exponent);
    }
    return 0;
}
