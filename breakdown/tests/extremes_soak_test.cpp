// Presses on extreme and random entries: every press either fails on the
// text the rules name, before any effect, or runs to its end with well
// formed texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "breakdown/breakdown.h"
#include "breakdown/tests/press_testing.h"

namespace {

using breakdown::Calculate;
using breakdown::ModuleValues;
using breakdown::Unit;
using namespace breakdown::testing;

// NextUnit draws an index from 0 to 2 into this array, so a unit added here is not drawn until the
// 3 there grows with it.
constexpr Unit kUnits[] = {Unit::Ounces, Unit::Pounds, Unit::Kilos};

// One press, checked against the rules. Values carry over as in the window.
// Gives the number of effects the press handed over.
std::size_t PressAndCheck(Unit unit, const std::string& amount, const std::string& price,
                          ModuleValues& values) {
    SCOPED_TRACE(::testing::PrintToString(unit) + " amount \"" + amount + "\" price \"" + price +
                 "\"");
    // The expected text has to follow the order in which Calculate reads. Ounces and pounds read
    // the amount first and the price only below the unit's limit, so 16 ounces with an unreadable
    // price is a warning, not a failure. Kilos read the price first, so with two bad texts the
    // price is the one named.
    const std::optional<std::string> failure = ExpectedFailure(unit, amount, price);
    // Declared outside the try so that effects handed over before a throw are still there for the
    // handler to count. The overload of Calculate that returns a vector would lose them.
    RecordingSink sink;
    try {
        Calculate(unit, amount, price, values, sink);
    } catch (const numbers::EConvertError& e) {
        EXPECT_TRUE(failure.has_value()) << "unexpected failure: " << e.what();
        // what() is a C string: a text with a NUL byte reads up to it.
        if (failure) {
            EXPECT_STREQ(e.what(), InvalidFloat(*failure).c_str());
        }
        EXPECT_TRUE(sink.effects.empty());
        return sink.effects.size();
    }
    // Reached only when Calculate returned normally, so a text that should have been refused shows
    // up here.
    EXPECT_FALSE(failure.has_value()) << "no failure naming \"" << failure.value_or("") << "\"";
    CheckFinishedPress(unit, amount, price, sink.effects, values);
    return sink.effects.size();
}

TEST(ExtremeEntries, RunToTheEndWithWellFormedTexts) {
    // 17 amounts, 19 prices and 3 units make 969 presses. A negative amount such as -1e30 lies
    // below the ounce and pound limits, so it carries a huge magnitude through those breakdowns,
    // while 1e30 stops at the warning before the price is read. Kilos have no limit. The 2 sits on
    // the edge of the kilo message, which needs more than 2.
    const std::vector<std::string> amounts{"1e5000",
                                           "-1e5000",
                                           "1e30",
                                           "-1e30",
                                           "1e4932",
                                           "-1e4932",
                                           "1e-4940",
                                           "-1e-4940",
                                           "0",
                                           "-0",
                                           "2",
                                           "15.99",
                                           "9223372036854775807",
                                           "-9223372036854775808",
                                           std::string(255, '1'),
                                           "4e18",
                                           "-4.2e18"};
    const std::vector<std::string> prices{"1e5000",
                                          "-1e5000",
                                          "1e4932",
                                          "-1e4932",
                                          "1e4000",
                                          "1e-4940",
                                          "1e-5000",
                                          "0",
                                          "-0",
                                          "99.9",
                                          "-1e20",
                                          "1e20",
                                          "18446744073709551616",
                                          "-18446744073709551616",
                                          "3e19",
                                          "-2e19",
                                          "2e15",
                                          "1.99999999999999e15",
                                          std::string(255, '9')};
    // One set of values serves all the presses, so each breakdown starts with what earlier ones
    // left and must set every value before reading it.
    ModuleValues values;
    for (Unit unit : kUnits) {
        for (const std::string& amount : amounts) {
            for (const std::string& price : prices) {
                PressAndCheck(unit, amount, price, values);
                // The checks in PressAndCheck are not all fatal and a fatal one would leave only
                // its own function, so the loops ask here and stop at the first bad press.
                if (HasFailure()) return;
            }
        }
    }
}

// Entry texts of every kind a user or a paste could produce.
class EntryGenerator {
public:
    // The same seed repeats the same texts only with the same compiler and standard library: the
    // distribution's algorithm and the order in which operands of + draw are left to them.
    explicit EntryGenerator(std::uint64_t seed) : rng_(seed) {}

    std::string Next() {
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
                return Decimal();
            case 3:
                return Decimal() + "e" + Sign() + Exponent();
            case 4:
                // Lengths run from 200 to 319 digits, so both sides of 255 come up.
                return Digits(200 + Pick(120));  // about a third over the 255 limit
            case 5:
                return Garbage();
            case 6:
                return kBoundaries[Pick(std::size(kBoundaries))];
            case 7:
                return Space() + Decimal() + Space();
            case 8: {  // an ordinary number with one byte changed or added
                std::string s = Decimal();
                // The position may equal the size, which means appending. An empty Decimal() gives
                // only position 0 and so takes the insert branch.
                const std::size_t at = Pick(s.size() + 1);
                // Any byte value can come up, NUL included, or the byte already there, in which
                // case the number stays valid.
                const char c = static_cast<char>(Pick(256));
                if (at < s.size() && Pick(2) == 0) {
                    s[at] = c;
                } else {
                    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), c);
                }
                return s;
            }
            default:
                return Sign() + Digits(1 + Pick(3)) + "." + Digits(Pick(25)) + "E" + Sign() +
                       std::to_string(Pick(40));
        }
    }

    Unit NextUnit() { return kUnits[Pick(3)]; }

private:
    // Values just beside the limits test rounding as well as comparison. With a 64-bit
    // significand, neighbours just below 16 are about 8.7e-19 apart, so 15.999999999999999999
    // stays distinct from 16, whereas 2.0000000000000000001 is nearest to 2 itself. The exponent
    // 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit counter.
    static constexpr const char* kBoundaries[] = {"16",
                                                  "15.99",
                                                  "15.999999999999999999",
                                                  "16.000000000000000001",
                                                  "2.20462",
                                                  "2.2046",
                                                  "2.204619999999999999",
                                                  "2",
                                                  "2.0000000000000000001",
                                                  "-0",
                                                  "0",
                                                  ".5",
                                                  "5.",
                                                  "1,5",
                                                  "",
                                                  " ",
                                                  "3 ",
                                                  "1e",
                                                  "1e+",
                                                  "Inf",
                                                  "NaN",
                                                  "9223372036854775807.5",
                                                  "-9223372036854775808",
                                                  "-9223372036854775809",
                                                  "1000000000000000",
                                                  "999999999999999.995",
                                                  "999999999999999.5",
                                                  "1e4294967296",
                                                  "0e99999",
                                                  "1e-4951",
                                                  "1.18973149535723176e4932",
                                                  "-0.005",
                                                  "0.005",
                                                  "1.005",
                                                  "$10",
                                                  "0x10",
                                                  "1 000"};

    // Gives 0 to n - 1. n must be at least 1, as 0 - 1 would wrap to the largest size_t.
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    // Minus comes up one time in three, plus one in six, no sign half the time.
    std::string Sign() { return std::string(Pick(3) == 0 ? "-" : Pick(4) == 0 ? "+" : ""); }
    std::string Digits(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + Pick(10));
        return s;
    }
    std::string Decimal() {
        // A third of the draws have no digit or one, the rest one to seven with a lean to one or
        // two. With no digits and no fraction the result can be empty or a bare sign.
        std::string s = Sign() + Digits(Pick(3) == 0 ? Pick(2) : 1 + Pick(Pick(2) ? 2 : 7));
        if (Pick(2) == 0) s += "." + Digits(Pick(8));
        return s;
    }
    // The third kind, 4900 to 4999, straddles 4932, the largest decimal exponent of the 80-bit
    // format. The last may have leading zeros or overflow an integer.
    std::string Exponent() {
        switch (Pick(4)) {
            case 0:
                return std::to_string(Pick(30));
            case 1:
                return std::to_string(Pick(6000));
            case 2:
                return std::to_string(4900 + Pick(100));
            default:
                return Digits(1 + Pick(15));
        }
    }
    std::string Space() {
        // A list of characters, not a string literal, so the NUL is a deliberate entry and
        // std::size counts no terminator.
        static constexpr char kSpaces[] = {' ', '\t', '\n', '\r', '\0', '\x1f'};
        std::string s;
        for (std::size_t n = Pick(3); n > 0; --n) s += kSpaces[Pick(std::size(kSpaces))];
        return s;
    }
    std::string Garbage() {
        std::string s;
        for (std::size_t n = Pick(9); n > 0; --n) s += static_cast<char>(Pick(256));
        return s;
    }

    // Every draw advances this one engine, so adding or removing a draw anywhere changes all the
    // texts after it.
    std::mt19937_64 rng_;
};

TEST(Soak, HundredThousandRandomPresses) {
    constexpr std::uint64_t kSeed = 0x10775711;
    EntryGenerator gen(kSeed);
    ModuleValues values;
    int failures = 0;
    int warnings = 0;
    int breakdowns = 0;
    for (int press = 0; press < 100000; ++press) {
        // Separate statements fix the order of the draws; as arguments of one call they could be
        // drawn in any order.
        const Unit unit = gen.NextUnit();
        const std::string amount = gen.Next();
        const std::string price = gen.Next();
        // To repeat a press, run from the start of the seed: both the generator and the carried
        // values depend on the presses before it.
        SCOPED_TRACE("press " + std::to_string(press) + " of seed " + std::to_string(kSeed));
        const bool fails = ExpectedFailure(unit, amount, price).has_value();
        const std::size_t effects = PressAndCheck(unit, amount, price, values);
        if (HasFailure()) return;
        // A warning hands over exactly one effect and a breakdown at least 20. Failures hand over
        // none, so they are sorted out first.
        fails ? ++failures : effects == 1 ? ++warnings : ++breakdowns;
    }
    // The mix keeps reaching every road: failures, warnings, breakdowns.
    EXPECT_GT(failures, 10000);
    // Each outcome must take more than a tenth of the presses, so a change to the generator's
    // weights that starves one of them fails here.
    EXPECT_GT(warnings, 10000);
    EXPECT_GT(breakdowns, 10000);
    std::printf("failures %d, warnings %d, breakdowns %d\n", failures, warnings, breakdowns);
}

}  // namespace
