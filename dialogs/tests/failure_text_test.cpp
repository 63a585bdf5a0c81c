// The failure dialog's body from a failure's message.
#include "dialogs/failure_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogs/dialog_text.h"

namespace {

using dialog_texts::FailureText;
using dialog_texts::NormalizeLineBreaks;

// Checks the failure dialog's body in two ways over one table of messages. The first test compares
// the raw text, CRs included; the second passes it through NormalizeLineBreaks and compares the
// lines a dialog would show. Both take the expected first part from the row and the two choices
// from the constants here, so a change of wording in the template must be repeated in them.
const std::string kOk = "Press OK to ignore and risk data corruption.";
const std::string kCancel = "Press Cancel to kill the program.";

struct FailureTextCase {
    const char* name;
    std::string message;
    std::string firstLine;  // the message as the body's first line shows it
};

// A failing row is named by its case.
void PrintTo(const FailureTextCase& c, std::ostream* os) { *os << c.name; }

class FailureTextTest : public testing::TestWithParam<FailureTextCase> {};

TEST_P(FailureTextTest, MessageWithFullStopThenTwoCrsThenTheTwoChoices) {
    const FailureTextCase& c = GetParam();
    EXPECT_EQ(FailureText(c.message), c.firstLine + "\r\r" + kOk + "\r" + kCancel);
}

// Starts with one empty line, so an empty text gives one line and a break at the end leaves an
// empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char ch : NormalizeLineBreaks(text)) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

TEST_P(FailureTextTest, ShowsAsMessageEmptyLineAndTheTwoChoices) {
    const FailureTextCase& c = GetParam();
    // The message itself may span lines: "one\r." gives "one" and ".".
    std::vector<std::string> expected = Lines(c.firstLine);
    // The empty entry is the line between the two CRs after the message.
    expected.insert(expected.end(), {"", kOk, kCancel});
    EXPECT_EQ(Lines(FailureText(c.message)), expected);
}

// Each row runs through both tests above.
INSTANTIATE_TEST_SUITE_P(
    Messages, FailureTextTest,
    testing::Values(
        FailureTextCase{"ordinary", "\"abc\" is an invalid float", "\"abc\" is an invalid float."},
        FailureTextCase{"already_ends_in_full_stop", "Disk full.", "Disk full."},
        FailureTextCase{"ellipsis_counts_as_full_stop", "Wait...", "Wait..."},
        FailureTextCase{"empty_stays_empty", "", ""}, FailureTextCase{"single_full_stop", ".", "."},
        FailureTextCase{"space_after_full_stop", "Odd. ", "Odd. ."},
        FailureTextCase{"placeholder_in_message_kept", "100%s sure", "100%s sure."},
        FailureTextCase{"line_breaks_in_message", "one\r\ntwo\rthree", "one\r\ntwo\rthree."},
        FailureTextCase{"ends_in_line_break", "one\r", "one\r."},
        FailureTextCase{"utf8_last_character", "\"5\xE2\x82\xAC\" is an invalid float\xE2\x80\xA6",
                        "\"5\xE2\x82\xAC\" is an invalid float\xE2\x80\xA6."}),
    [](const testing::TestParamInfo<FailureTextCase>& info) { return info.param.name; });

}  // namespace
