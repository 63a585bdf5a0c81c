// Tab goes through the entries, the radio buttons one by one and the
// buttons; the result edits take the focus only from a click.
#include "layout/focus_order.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "breakdown/result_edits.h"
#include "layout/control_table.h"

namespace {

// The vectors are compared whole, so the sequence counts as well as the set: kilos, pounds,
// ounces, in that order. The views in stops outlive the vector FocusOrder() returned, so the names
// must view storage that lasts longer than it.
TEST(FocusOrder, TabVisitsTheEntriesTheUnitsAndTheButtons) {
    std::vector<std::string_view> stops;
    for (const layout::FocusEntry& entry : layout::FocusOrder())
        if (entry.tabStop) stops.push_back(entry.name);
    const std::vector<std::string_view> expected = {"txtAmount", "txtPrice", "radKilos", "radPounds",
                                                    "radOunces", "btnEnter", "btnClear"};
    EXPECT_EQ(stops, expected);
}

TEST(FocusOrder, EveryResultEditIsInTheOrderButNoTabStop) {
    const std::vector<layout::FocusEntry> order = layout::FocusOrder();
    // The list macro expands to quoted names, so an edit added to it is tested here with no
    // change.
    const std::string_view resultEdits[] = {
#define LOTSPLIT_RESULT_EDIT_NAME(name) #name,
        LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_NAME)
#undef LOTSPLIT_RESULT_EDIT_NAME
    };
    for (std::string_view edit : resultEdits) {
        // Counting catches both an edit left out (0) and one listed twice (2).
        int seen = 0;
        for (const layout::FocusEntry& entry : order) {
            if (entry.name != edit) continue;
            ++seen;
            EXPECT_FALSE(entry.tabStop) << edit;
        }
        EXPECT_EQ(seen, 1) << edit;
    }
    // The 7 are the tab stops of the test above; the sum leaves no room for an entry of another
    // kind.
    EXPECT_EQ(order.size(), 7u + std::size(resultEdits));
}

}  // namespace
