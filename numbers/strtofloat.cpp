#include <array>
#include <limits>
#include <utility>

#include "numbers/numbers.h"

namespace numbers {
LOTSPLIT_BACKEND_BEGIN

namespace {

// The factor 10^k is built from 1 by k multiplications by ten, each rounded
// to extended. Those products depend only on k, so they are made once, at
// the first reading, instead of on every call. Made at compile time they
// would be 79 kB of data in every build, which the browser build would
// download with the program; made here they take about a millisecond at most
// (a fifth of one natively), once.
// They are made in the software type on every target, so their bits do not
// depend on the x87 control word in force at that first reading.
// 10^4932 is the last finite one: one more multiplication passes the
// largest finite value, and from there on the factor is an infinity.
constexpr int kLastFinitePower = 4932;

using PowersOfTen = std::array<extended, kLastFinitePower + 1>;

// Not constexpr, or the table would be data again; not inlined, so that the
// reading's own code stays as it was, with one check that the table is made.
[[gnu::noinline]] PowersOfTen BuildPowersOfTen() noexcept {
    PowersOfTen p;
    SoftExtended power(1);
    for (extended& factor : p) {
        factor = FromBytes(BytesOf(power));
        power = power * SoftExtended(10);
    }
    return p;
}

const PowersOfTen& Powers() noexcept {
    static const PowersOfTen powers = BuildPowersOfTen();
    return powers;
}

extended Factor(const PowersOfTen& powers, std::int64_t k) noexcept {
    return k <= kLastFinitePower ? powers[static_cast<std::size_t>(k)] : extended::Infinity();
}

// A large exponent is applied in two factors: 10^4930 first, then the rest.
constexpr std::int64_t kSplit = 4930;

// Beyond |n| = 4930 + 4933 the second factor is already infinite, so every
// larger |n| gives the same result. The exponent's value is held at a bound
// far above that, which keeps e - c free of overflow for any number of digits.
constexpr std::int64_t kExponentBound = 1'000'000;

constexpr std::size_t kMaxLength = 255;

[[noreturn]] void Reject(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 22);
    message += '"';
    message += text;
    message += "\" is an invalid float";
    throw EConvertError(std::move(message));
}

bool IsDigit(char ch) noexcept { return ch >= '0' && ch <= '9'; }
bool IsTrimmed(char ch) noexcept { return static_cast<unsigned char>(ch) <= 32; }

}  // namespace

extended StrToFloat(std::string_view text) {
    // The thousands separator is ",", and any comma rejects the text.
    if (text.find(',') != std::string_view::npos) Reject(text);

    // Codes 0 to 32 go from both ends; nothing inside the text is touched.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first])) ++first;
    while (last > first && IsTrimmed(text[last - 1])) --last;
    const std::string_view s = text.substr(first, last - first);
    if (s.size() > kMaxLength) Reject(text);

    // The whole text must be: [sign] digits [. digits] [(E|e) [sign] digits],
    // with at least one digit in the mantissa.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t int_begin = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    const std::size_t int_end = i;
    std::size_t frac_begin = i;
    std::size_t frac_end = i;
    if (i < s.size() && s[i] == '.') {
        frac_begin = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        frac_end = i;
    }
    if (int_end == int_begin && frac_end == frac_begin) Reject(text);

    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exponent_negative = s[i] == '-';
            ++i;
        }
        const std::size_t exp_begin = i;
        while (i < s.size() && IsDigit(s[i])) {
            if (exponent < kExponentBound) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == exp_begin) Reject(text);
        if (exponent > kExponentBound) exponent = kExponentBound;
        if (exponent_negative) exponent = -exponent;
    }
    if (i != s.size()) Reject(text);

    // The accumulator: for each digit, times ten, then plus the digit, each
    // rounded. While it stays below 2^64 both steps are exact, so the first
    // digits go through a 64-bit integer and give the same value faster.
    std::uint64_t whole = 0;
    extended acc;
    bool exact = true;
    auto take = [&](char ch) {
        const unsigned d = static_cast<unsigned>(ch - '0');
        if (exact) {
            if (whole <= (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
                whole = whole * 10 + d;
                return;
            }
            acc = static_cast<extended>(whole);
            exact = false;
        }
        acc = acc * extended(10);
        acc = acc + static_cast<extended>(d);
    };
    for (std::size_t k = int_begin; k < int_end; ++k) take(s[k]);
    for (std::size_t k = frac_begin; k < frac_end; ++k) take(s[k]);
    if (exact) acc = static_cast<extended>(whole);

    if (negative) acc = acc * extended(-1);

    // A zero accumulator gives zero whatever the exponent (an infinite
    // factor would otherwise make a NaN of it).
    if (acc == extended(0)) return acc;

    const std::int64_t n = exponent - static_cast<std::int64_t>(frac_end - frac_begin);
    const std::int64_t magnitude = n < 0 ? -n : n;
    auto apply = [n](extended value, extended factor) noexcept {
        return n >= 0 ? value * factor : value / factor;
    };
    const PowersOfTen& powers = Powers();
    if (magnitude <= kSplit) return apply(acc, Factor(powers, magnitude));
    return apply(apply(acc, Factor(powers, kSplit)), Factor(powers, magnitude - kSplit));
}

LOTSPLIT_BACKEND_END
}  // namespace numbers
