/*
 * These tests take the About text apart at its line breaks and check the pieces: the exact first
 * and last lines, the parts the credit must contain, and the line count after the dialog's own
 * break conversion.
 */
#include "layout/about_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "dialogs/dialog_text.h"

namespace {

// One more part than there are separators is returned, so a break at the very end shows up as an
// empty last part. The separator must not be empty, or start would never advance.
std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size()) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

TEST(AboutText, ThreeLinesJoinedByCrLfWithNoBreakAfterTheLast) {
    const std::string text = layout::AboutText();
    const std::vector<std::string> lines = SplitOn(text, "\r\n");
    // Fatal on failure, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0], "Lotsplit 0.1b");
    EXPECT_EQ(lines[2], "Created July 2012 for the hell of it.");
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray break in " << line;
    }
}

TEST(AboutText, ShowsAsThreeLinesWithoutAnEmptyOne) {
    // Were each CR LF turned into two breaks, this would count five parts.
    EXPECT_EQ(SplitOn(dialog_texts::NormalizeLineBreaks(layout::AboutText()), "\n").size(), 3u);
}

TEST(AboutText, CreditNamesTheProgramTheAuthorAndAnExampleAddress) {
    const std::string credit = SplitOn(layout::AboutText(), "\r\n").at(1);
    EXPECT_NE(credit.find("the Lotsplit developers"), std::string::npos) << credit;
    EXPECT_NE(credit.find("portions"), std::string::npos) << "says what the program does";
    // A web address in angle brackets on a domain reserved for examples.
    const std::regex address(R"(<https?://([a-z0-9-]+\.)*example\.(org|com|net)/?[^<>\s]*>)");
    EXPECT_TRUE(std::regex_search(credit, address)) << credit;
}

}  // namespace
