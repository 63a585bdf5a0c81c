// A failure described by the kind it is: its class by the namer given, a
// conversion error's whole message, what() of any other std::exception,
// and the unknown failure's message for the rest.
#include "dialogs/failure_description.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "numbers/numbers.h"
#include "tests/row_name.h"

namespace dialogs_test {
struct Thrown {};
}  // namespace dialogs_test

namespace {

// Shows which mangled name it was given.
std::string Bracketed(std::string_view mangled) { return "[" + std::string(mangled) + "]"; }

struct DescriptionCase {
    const char* name;
    std::function<void()> raise;
    std::string className, message;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class FailureDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(FailureDescriptionTest, NamesTheClassAndTheWholeMessage) {
    const DescriptionCase& c = GetParam();
    std::exception_ptr failure;
    try {
        c.raise();
    } catch (...) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    const dialog_texts::FailureDescription d = dialog_texts::DescribeFailure(failure, Bracketed);
    EXPECT_EQ(d.className, c.className);
    EXPECT_EQ(d.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureDescriptionTest,
    testing::Values(
        DescriptionCase{"conversion error with a zero byte",
                        [] { throw numbers::EConvertError(std::string("\"x\0y\" bad", 9)); },
                        "[N7numbers13EConvertErrorE]", std::string("\"x\0y\" bad", 9)},
        DescriptionCase{"another std::exception", [] { throw std::runtime_error("disk full"); },
                        "[St13runtime_error]", "disk full"},
        DescriptionCase{"lack of memory", [] { throw std::bad_alloc(); }, "[St9bad_alloc]",
                        "std::bad_alloc"},
        DescriptionCase{"not a std::exception", [] { throw dialogs_test::Thrown(); },
                        "[N12dialogs_test6ThrownE]", "Unknown failure"}),
    row_name::Printed());

}  // namespace
