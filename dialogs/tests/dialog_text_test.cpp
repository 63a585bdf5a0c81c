// Line breaks as the dialogs show them.
#include "dialogs/dialog_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using dialog_texts::NormalizeLineBreaks;

// Checks NormalizeLineBreaks against a table of texts and the lines they should give. Each row
// runs as a test of its own through the one TEST_P body, with its name as the test's name and as
// what a failure prints. Names therefore have to be unique and hold only letters, digits and
// underscores.
struct LineBreakCase {
    const char* name;
    std::string text;
    std::string lines;
};

// A failing row is named by its case.
void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }

class NormalizeLineBreaksTest : public testing::TestWithParam<LineBreakCase> {};

TEST_P(NormalizeLineBreaksTest, EveryBreakBecomesOneNewline) {
    EXPECT_EQ(NormalizeLineBreaks(GetParam().text), GetParam().lines);
}

// In "a\r\r\nb" the first CR stands alone and the second pairs with the LF, so two breaks remain.
// The UTF-8 literals are split before "e" because it is a hex digit and would be read as part of
// the escape "\x9F".
INSTANTIATE_TEST_SUITE_P(
    Breaks, NormalizeLineBreaksTest,
    testing::Values(LineBreakCase{"none", "no break", "no break"}, LineBreakCase{"empty", "", ""},
                    LineBreakCase{"cr", "a\rb", "a\nb"}, LineBreakCase{"lf", "a\nb", "a\nb"},
                    LineBreakCase{"crlf_is_one_break", "a\r\nb", "a\nb"},
                    LineBreakCase{"two_crs_leave_an_empty_line", "a\r\rb", "a\n\nb"},
                    LineBreakCase{"lf_cr_is_two_breaks", "a\n\rb", "a\n\nb"},
                    LineBreakCase{"two_crlfs", "a\r\n\r\nb", "a\n\nb"},
                    LineBreakCase{"crlf_then_lf", "a\r\n\nb", "a\n\nb"},
                    LineBreakCase{"cr_cr_lf", "a\r\r\nb", "a\n\nb"},
                    LineBreakCase{"trailing_cr", "a\r", "a\n"},
                    LineBreakCase{"leading_crs", "\r\rPress", "\n\nPress"},
                    LineBreakCase{"utf8_untouched",
                                  "Gr\xC3\xB6\xC3\x9F"
                                  "e\r\xE2\x82\xAC",
                                  "Gr\xC3\xB6\xC3\x9F"
                                  "e\n\xE2\x82\xAC"}),
    [](const testing::TestParamInfo<LineBreakCase>& info) { return info.param.name; });

}  // namespace
