// LeftStr over a table of texts and counts, non-ASCII and NUL bytes included.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "numbers/numbers.h"
#include "tests/row_name.h"

namespace {

// Each row pairs a text and a count with the exact bytes LeftStr must return, and a single
// parameterized test compares them as whole std::string values, so an embedded NUL counts like
// another byte. The rows place the count below, at and above the length, where the last two give
// back the full text, and at zero or less, where the result is empty.
struct LeftStrCase {
    std::string text;
    std::int32_t count;
    std::string expected;
};

void PrintTo(const LeftStrCase& c, std::ostream* os) { *os << '"' << c.text << "\", " << c.count; }

class LeftStrTable : public ::testing::TestWithParam<LeftStrCase> {};

TEST_P(LeftStrTable, TakesTheFirstCountBytes) {
    const LeftStrCase& c = GetParam();
    EXPECT_EQ(numbers::LeftStr(c.text, c.count), c.expected);
}

// The two int32 limits catch arithmetic on the count: negating the minimum, or adding to the
// maximum, would overflow. The last row passes its length of 3 explicitly, because a std::string
// built from the bare literal would end at the NUL and hold just "a".
INSTANTIATE_TEST_SUITE_P(
    Cuts, LeftStrTable,
    ::testing::Values(LeftStrCase{"3.5436903875", 3, "3.5"}, LeftStrCase{"56.699", 3, "56."},
                      LeftStrCase{"16", 3, "16"}, LeftStrCase{"0.551005", 3, "0.5"},
                      LeftStrCase{"+Inf", 3, "+In"}, LeftStrCase{"Nan", 3, "Nan"},
                      LeftStrCase{"1.23456789012346E17", 3, "1.2"},
                      LeftStrCase{"-9.22337203685478E18", 3, "-9."},
                      LeftStrCase{"56.699", 20, "56.699"}, LeftStrCase{"56.699", 6, "56.699"},
                      LeftStrCase{"56.699", 0, ""}, LeftStrCase{"56.699", -1, ""},
                      LeftStrCase{"56.699", std::numeric_limits<std::int32_t>::min(), ""},
                      LeftStrCase{"56.699", std::numeric_limits<std::int32_t>::max(), "56.699"},
                      LeftStrCase{"", 3, ""},
                      // Bytes, not characters: a cut may split a UTF-8 sequence.
                      LeftStrCase{"\xe2\x82\xac"
                                  "5",
                                  2, "\xe2\x82"},
                      LeftStrCase{std::string("a\0b", 3), 3, std::string("a\0b", 3)}),
    row_name::Printed());

}  // namespace
