// The edits a kilo breakdown disables: the six cells of the two rows a
// kilo lacks, written out, and exactly those a kilo press disables.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "breakdown/breakdown.h"

namespace {

using breakdown::ResultEdit;

TEST(KiloDisabledEdits, AreTheSixteenthAndThirtySecondCellsColumnByColumn) {
    const std::vector<ResultEdit> expected = {
        ResultEdit::txtBaseDime, ResultEdit::txtBaseNkl, ResultEdit::txtProDime,
        ResultEdit::txtProNkl,   ResultEdit::txtDime,    ResultEdit::txtNkl,
    };
    const auto edits = breakdown::KiloDisabledEdits();
    EXPECT_EQ(std::vector<ResultEdit>(edits.begin(), edits.end()), expected);
}

TEST(KiloDisabledEdits, AreWhatAKiloPressDisables) {
    breakdown::ModuleValues values;
    std::vector<ResultEdit> disabled;
    for (const breakdown::Effect& effect :
         breakdown::Calculate(breakdown::Unit::Kilos, "1", "10", values)) {
        if (effect.kind == breakdown::Effect::Kind::Disable) disabled.push_back(effect.edit);
    }
    const auto edits = breakdown::KiloDisabledEdits();
    std::vector<ResultEdit> expected(edits.begin(), edits.end());
    std::sort(disabled.begin(), disabled.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(disabled, expected);
}

}  // namespace
