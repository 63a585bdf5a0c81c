// Class names from the toolchain's type names, as the diagnostic line gives them.
#include "web/module/class_name.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "numbers/numbers.h"

namespace {

TEST(ClassNameTest, NamesTheNumberFailure) {
    EXPECT_EQ(web::ClassName(typeid(numbers::EConvertError).name()), "numbers::EConvertError");
}

TEST(ClassNameTest, NamesStandardFailures) {
    // libstdc++ gives std::runtime_error, libc++ its inline namespace too.
    const std::string name = web::ClassName(typeid(std::runtime_error).name());
    EXPECT_TRUE(name == "std::runtime_error" || name == "std::__1::runtime_error") << name;
}

struct NameCase {
    const char* mangled;
    const char* name;
};

class ClassNameFormTest : public testing::TestWithParam<NameCase> {};

TEST_P(ClassNameFormTest, Reads) { EXPECT_EQ(web::ClassName(GetParam().mangled), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Forms, ClassNameFormTest,
    testing::Values(NameCase{"13EConvertError", "EConvertError"},
                    NameCase{"N7numbers13EConvertErrorE", "numbers::EConvertError"},
                    NameCase{"N1a1b1cE", "a::b::c"}, NameCase{"St9exception", "std::exception"},
                    NameCase{"NSt3__113runtime_errorE", "std::__1::runtime_error"},
                    // Not a plain class name: left as the toolchain gave it.
                    NameCase{"PKc", "PKc"}, NameCase{"N5shortE9", "N5shortE9"},
                    NameCase{"N9tooshortE", "N9tooshortE"}, NameCase{"", ""}));

}  // namespace
