// The C functions the page calls: the same documents, of the size
// lotsplit_document_size() gives, and entries given by their sizes reach
// the core whole, zero bytes included.
#include "web/module/exports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "web/module/documents.h"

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

TEST(ExportsTest, LayoutAndAboutAreTheirDocuments) {
    EXPECT_EQ(Document(lotsplit_layout()), web::LayoutJson());
    EXPECT_EQ(Document(lotsplit_about()), web::AboutJson());
}

TEST(ExportsTest, FailureIsTheFailureDialogOfThatError) {
    // The message's own parentheses: a raw string of another delimiter.
    EXPECT_EQ(Document(lotsplit_failure("RuntimeError", 12, "Aborted(OOM)", 12)),
              R"json({"failure":{"diagnostic":"Failure left an event handler: RuntimeError: Aborted(OOM)",)json"
              R"json("dialog":{"heading":"Lotsplit","body":"Aborted(OOM).\n\nPress OK to ignore and risk )json"
              R"json(data corruption.\nPress Cancel to kill the program.","kind":"error",)json"
              R"json("buttons":["OK","Cancel"],"default":"OK","cancel":"Cancel"}}})json");
}

}  // namespace
