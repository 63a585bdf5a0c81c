#include "web/tests/differential/press_generator.h"

#include <array>
#include <string_view>

namespace differential {

namespace {

constexpr std::size_t kLongest = 255;  // the longest text that reads

std::string Digits(SplitMix64& r, std::size_t count) {
    std::string s;
    s.reserve(count);
    for (std::size_t i = 0; i < count; ++i) s += static_cast<char>('0' + r.Below(10));
    return s;
}

std::string Number(std::int64_t n) { return std::to_string(n); }

// What a person types: a few whole digits, maybe cents.
std::string Ordinary(SplitMix64& r) {
    std::string s = Number(r.OneIn(2) ? r.Between(0, 20) : r.Between(0, 99999));
    if (r.OneIn(2)) s += "." + Digits(r, r.Size(1, 4));
    // Now and then a point with no digits after it ("5.") or before it (".25").
    if (r.OneIn(20)) s += ".";
    if (r.OneIn(20) && s.find('.') != std::string::npos) s.erase(0, s.find('.'));
    if (s.empty() || s == ".") s = "0";
    return s;
}

// At and beside the bounds where a breakdown changes course (16 ounces to
// the pound, 2.20462 pounds to the kilo, the message above 2 kilos), and zeros.
std::string NearBound(SplitMix64& r) {
    static constexpr std::array<std::string_view, 16> kTexts{"16",
                                                             "15.99",
                                                             "15.9999999999999999999",
                                                             "16.0000000000000000001",
                                                             "2.20462",
                                                             "2.2046199999999999999",
                                                             "2.20462000000000000001",
                                                             "2",
                                                             "2.0000000000000000001",
                                                             "1.9999999999999999999",
                                                             "0",
                                                             "0.0",
                                                             "00016",
                                                             "0e0",
                                                             "2.20461",
                                                             "16e0"};
    return std::string(kTexts[r.Below(kTexts.size())]);
}

// 1 to 20 significant digits, maybe with a point among them.
std::string Mantissa(SplitMix64& r) {
    std::string s = Digits(r, r.Size(1, 20));
    if (s.size() > 1 && r.OneIn(2)) s.insert(r.Size(1, s.size() - 1), ".");
    return s;
}

std::string ExponentMark(SplitMix64& r, bool negative) {
    std::string s = r.OneIn(2) ? "e" : "E";
    if (negative) {
        s += '-';
    } else if (r.OneIn(3)) {
        s += '+';
    }
    return s;
}

// The parts of a text are drawn one statement at a time: the operands of
// + are evaluated in an order each compiler chooses.
std::string ExponentForm(SplitMix64& r) {
    const bool negative = r.OneIn(2);
    std::string s = Mantissa(r);
    s += ExponentMark(r, negative);
    s += r.OneIn(10) ? Digits(r, r.Size(1, 30)) : Number(r.Between(0, 5000));
    return s;
}

// Down where values are subnormal (below 3.4e-4932) or vanish (below 3.7e-4951).
std::string Tiny(SplitMix64& r) {
    std::string s = Mantissa(r);
    s += ExponentMark(r, true);
    s += Number(r.Between(4890, 4975));
    return s;
}

// Up where values overflow (above 1.19e4932), and where one factor does
// and the other does not.
std::string Huge(SplitMix64& r) {
    std::string s = Mantissa(r);
    s += ExponentMark(r, false);
    s += Number(r.Between(4880, 4960));
    return s;
}

// Long digit strings up to the longest text that reads, and one past it.
std::string Long(SplitMix64& r) {
    std::size_t length = r.OneIn(4) ? kLongest : r.OneIn(8) ? kLongest + 1 : r.Size(21, kLongest);
    std::string suffix;
    if (r.OneIn(3)) {
        suffix = ExponentMark(r, r.OneIn(2));
        suffix += Number(r.Between(0, 5000));
        length = length > suffix.size() + 1 ? length - suffix.size() : 1;
    }
    std::string s = Digits(r, length);
    if (r.OneIn(2)) s[r.Size(0, s.size() - 1)] = '.';
    if (s == ".") s = "0";
    return s + suffix;
}

// Whole numbers about 2^63 and 2^64: where the accumulator leaves the
// 64-bit integer, and about the smallest 64-bit value's text.
std::string Wide(SplitMix64& r) {
    static constexpr std::array<std::string_view, 6> kTexts{
        "9223372036854775807",  "9223372036854775808",  "9223372036854775809",
        "18446744073709551615", "18446744073709551616", "18446744073709551625"};
    if (r.OneIn(2)) return std::string(kTexts[r.Below(kTexts.size())]);
    std::string s = Number(r.Between(1, 9));
    s += Digits(r, r.Size(16, 20));
    return s;
}

// Texts that do not read, among a few that do and look as if they might not.
std::string Broken(SplitMix64& r) {
    static constexpr std::array<std::string_view, 30> kTexts{"",
                                                             " ",
                                                             "abc",
                                                             "1,5",
                                                             "1,000",
                                                             "1e",
                                                             "e5",
                                                             ".",
                                                             "-",
                                                             "+",
                                                             "1.2.3",
                                                             "1e+",
                                                             "0x10",
                                                             "1 2",
                                                             "1e5x",
                                                             "--1",
                                                             "+-1",
                                                             "Inf",
                                                             "NaN",
                                                             "nan",
                                                             "1_000",
                                                             "$5",
                                                             "5$",
                                                             "1e-",
                                                             ".e1",
                                                             "1..2",
                                                             "1e1.5",
                                                             "\xC2\xA0"
                                                             "5",
                                                             "5\xC2\xA0",
                                                             "\xEF\xBC\x95"};
    std::string s(kTexts[r.Below(kTexts.size())]);
    if (r.OneIn(10)) {
        s = Ordinary(r);  // a NUL byte inside, which the message names with the rest
        s.insert(r.Size(0, s.size()), 1, '\0');
    }
    return s;
}

// A text that reads, with one character put in, replaced or taken out.
std::string Mutated(SplitMix64& r, std::string s) {
    static constexpr std::string_view kAlphabet = "0123456789.eE+-, \t\x01\x7F";
    const char ch = kAlphabet[r.Below(kAlphabet.size())];
    const auto at = r.Size(0, s.size());
    switch (r.Below(3)) {
        case 0:
            s.insert(at, 1, ch);
            break;
        case 1:
            if (at < s.size()) s[at] = ch;
            break;
        default:
            if (at < s.size()) s.erase(at, 1);
            break;
    }
    return s;
}

// Characters 0 to 32 at either end, which reading trims.
std::string Padding(SplitMix64& r) {
    static constexpr std::string_view kBlanks = " \t\n\r\x01\x1F";
    std::string s;
    if (r.OneIn(20)) return std::string(r.Size(1, 120), ' ');
    for (auto n = r.Between(1, 3); n > 0; --n) s += kBlanks[r.Below(kBlanks.size())];
    return s;
}

}  // namespace

std::string PressGenerator::Entry() {
    SplitMix64& r = random_;
    std::string s;
    const std::uint64_t kind = r.Below(100);
    if (kind < 28) {
        s = Ordinary(r);
    } else if (kind < 36) {
        s = NearBound(r);
    } else if (kind < 48) {
        s = ExponentForm(r);
    } else if (kind < 56) {
        s = Tiny(r);
    } else if (kind < 64) {
        s = Huge(r);
    } else if (kind < 72) {
        s = Long(r);
    } else if (kind < 78) {
        s = Wide(r);
    } else if (kind < 88) {
        return Broken(r);
    } else {
        s = Mutated(r, r.OneIn(2) ? Ordinary(r) : ExponentForm(r));
    }
    if (r.OneIn(4)) {
        s.insert(0, 1, '-');
    } else if (r.OneIn(20)) {
        s.insert(0, 1, '+');
    }
    if (r.OneIn(12)) s.insert(0, Padding(r));
    if (r.OneIn(12)) s += Padding(r);
    return s;
}

Press PressGenerator::Next() {
    Press p;
    p.unit = kUnits[random_.Below(kUnits.size())];
    p.amount = Entry();
    p.price = Entry();
    return p;
}

}  // namespace differential
