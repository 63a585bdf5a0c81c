// The C functions the page calls: the same documents, and entries given by
// their sizes reach the core whole, zero bytes included.
#include "web/module/exports.h"

#include <gtest/gtest.h>

#include <string>

#include "web/module/documents.h"

namespace {

TEST(ExportsTest, PressIsThePressDocument) {
    breakdown::ModuleValues values;
    EXPECT_EQ(std::string(lotsplit_press(2, "1", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Kilos, "1", "99.9", values));
    EXPECT_EQ(std::string(lotsplit_press(1, "1", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Pounds, "1", "99.9", values));
    EXPECT_EQ(std::string(lotsplit_press(0, "2", 1, "99.9", 4)),
              web::PressJson(breakdown::Unit::Ounces, "2", "99.9", values));
}

TEST(ExportsTest, SizedEntriesKeepZeroBytes) {
    const char amount[] = {'1', '\0', '2'};
    const std::string press = lotsplit_press(0, amount, sizeof amount, "0", 1);
    EXPECT_NE(press.find(R"(\"1\u00002\" is an invalid float)"), std::string::npos) << press;
}

TEST(ExportsTest, LayoutAndAboutAreTheirDocuments) {
    EXPECT_EQ(std::string(lotsplit_layout()), web::LayoutJson());
    EXPECT_EQ(std::string(lotsplit_about()), web::AboutJson());
}

}  // namespace
