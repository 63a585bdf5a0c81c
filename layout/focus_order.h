// The window's keyboard focus order, worked out from the table.
#pragma once

#include <string_view>
#include <vector>

namespace layout {

struct FocusEntry {
    std::string_view name;
    bool tabStop;  // false: focused by a click only (the result edits)
};

// Every control that can take the focus, in Tab order: the window's
// controls by tab order, a frame's children at the frame's place in their
// own tab order. Tab visits those with tabStop, and wraps after the last.
std::vector<FocusEntry> FocusOrder();

}  // namespace layout
