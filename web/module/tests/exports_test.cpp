// The C functions the page calls: the same documents, of the size
// lotsplit_document_size() gives, and entries given by their sizes reach
// the core whole, zero bytes included. An entry of any length ends in a
// document: in the browser build this program's memory is the shipped
// module's (web/CMakeLists.txt), growing as a press needs up to its bound.
#include "web/module/exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/row_name.h"
#include "web/module/documents.h"
#include "web/module/tests/failure_document.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

namespace {

// The document a call returned, read by the size the module gives, which
// must be where its NUL is.
std::string Document(const char* text) {
    EXPECT_EQ(lotsplit_document_size(), std::strlen(text));
    return {text, lotsplit_document_size()};
}

TEST(ExportsTest, PressIsThePressDocument) {
    breakdown::ModuleValues values;
    EXPECT_EQ(Document(lotsplit_press(2, "1", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Kilos, "1", "99.9", values));
    EXPECT_EQ(Document(lotsplit_press(1, "1", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Pounds, "1", "99.9", values));
    EXPECT_EQ(Document(lotsplit_press(0, "2", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Ounces, "2", "99.9", values));
}

TEST(ExportsTest, SizedEntriesKeepZeroBytes) {
    const char amount[] = {'1', '\0', '2'};
    const std::string press = Document(lotsplit_press(0, amount, sizeof amount, "0", 1));
    EXPECT_NE(press.find(R"(\"1\u00002\" is an invalid float)"), std::string::npos) << press;
}

TEST(ExportsTest, AboutIsItsDocument) { EXPECT_EQ(Document(lotsplit_about()), web::AboutJson()); }

// A press of Ounces 2 at 99.9 gives its breakdown.
void ExpectAPressWorks() {
    breakdown::ModuleValues values;
    EXPECT_EQ(Document(lotsplit_press(0, "2", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Ounces, "2", "99.9", values));
}

// An entry of 1,000,000 characters, far more than an edit keeps (the
// page's script may hand over anything): the press names the whole text in
// the failure dialog, and the next press works.
struct LongEntryCase {
    const char* what;
    int unit;
    bool inAmount;  // else in the price
};

void PrintTo(const LongEntryCase& c, std::ostream* os) { *os << c.what; }

class LongEntryTest : public testing::TestWithParam<LongEntryCase> {};

TEST_P(LongEntryTest, FailsNamingTheWholeTextAndTheNextPressWorks) {
    const LongEntryCase& c = GetParam();
    std::string text;
    while (text.size() < 1'000'000) text += "1234567890";
    const std::string amount = c.inAmount ? text : "1";
    const std::string price = c.inAmount ? "99.9" : text;
    const std::string press =
        Document(lotsplit_press(c.unit, amount.data(), amount.size(), price.data(), price.size()));
    const std::string expected = failure_document::Expected(
        "numbers::EConvertError", "\\\"" + text + "\\\" is an invalid float");
    EXPECT_TRUE(press == expected) << press.substr(0, 200) << "... (" << press.size() << " bytes)";
    ExpectAPressWorks();
}

INSTANTIATE_TEST_SUITE_P(Entries, LongEntryTest,
                         testing::Values(LongEntryCase{"amount", 0, true},
                                         LongEntryCase{"price", 0, false},
                                         LongEntryCase{"kilo price", 2, false}),
                         row_name::Printed());

#ifdef __EMSCRIPTEN__
// Past the bound of the module's memory a press still ends in a document:
// the failure of the lack of memory. The entry of zero bytes makes the
// press need several times its size (the message, the dialog's body, the
// diagnostic line, each \u0000 six bytes in the JSON).
TEST(ExportsTest, APressPastTheMemoryBoundReportsTheLackOfMemory) {
    const std::string zeros(emscripten_get_heap_max() / 4, '\0');
    EXPECT_EQ(Document(lotsplit_press(0, zeros.data(), zeros.size(), "0", 1)),
              failure_document::Expected("std::bad_alloc", "std::bad_alloc"));
    ExpectAPressWorks();
}
#endif

TEST(ExportsTest, FailureIsThePressDocumentOfThatError) {
    EXPECT_EQ(Document(lotsplit_failure("RuntimeError", 12, "Aborted(OOM)", 12)),
              failure_document::Expected("RuntimeError", "Aborted(OOM)"));
    ExpectAPressWorks();
}

}  // namespace
