// Every test of the core runs under the arithmetic the program sets at
// start-up.
#include <gtest/gtest.h>

#include "numbers/numbers.h"

namespace {

class ArithmeticEnvironment : public ::testing::Environment {
public:
    void SetUp() override { numbers::SetArithmeticEnvironment(); }
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ArithmeticEnvironment);

}  // namespace
