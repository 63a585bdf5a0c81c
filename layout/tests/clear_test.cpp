// Clear's steps, against the window's own account of Clear written out in
// full: the unit back on Ounces, six edits enabled, the entries and result
// edits back to their starting texts but for txtInvestment's plain "0".
#include "layout/clear.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Step = layout::ClearStep;
using Kind = Step::Kind;

TEST(Clear, StepsInOrder) {
    const std::vector<Step> expected = {
        {Kind::Check, "radOunces", ""},
        {Kind::Enable, "txtBaseDime", ""},
        {Kind::Enable, "txtBaseNkl", ""},
        {Kind::Enable, "txtProDime", ""},
        {Kind::Enable, "txtProNkl", ""},
        {Kind::Enable, "txtDime", ""},
        {Kind::Enable, "txtNkl", ""},
        {Kind::SetText, "txtAmount", "1"},
        {Kind::SetText, "txtPrice", "0"},
        {Kind::SetText, "txtInvestment", "0"},
        {Kind::SetText, "txtTotalGrams", "0"},
        {Kind::SetText, "txtHalf", "0"},
        {Kind::SetText, "txtQtr", "0"},
        {Kind::SetText, "txtEth", "0"},
        {Kind::SetText, "txtDime", "0"},
        {Kind::SetText, "txtNkl", "0"},
        {Kind::SetText, "txtBaseWhole", "$0.0"},
        {Kind::SetText, "txtBaseHalf", "$0.0"},
        {Kind::SetText, "txtBaseQtr", "$0.0"},
        {Kind::SetText, "txtBaseEth", "$0.0"},
        {Kind::SetText, "txtBaseDime", "$0.0"},
        {Kind::SetText, "txtBaseNkl", "$0.0"},
        {Kind::SetText, "txtProHalf", "$0.0"},
        {Kind::SetText, "txtProQtr", "$0.0"},
        {Kind::SetText, "txtProEth", "$0.0"},
        {Kind::SetText, "txtProDime", "$0.0"},
        {Kind::SetText, "txtProNkl", "$0.0"},
    };
    const std::vector<Step> steps = layout::ClearSteps();
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], expected[i]) << "step " << i + 1 << ": " << steps[i].control;
}

}  // namespace
