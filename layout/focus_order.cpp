// The focus order from the table's tab orders and tab stops.
#include "layout/focus_order.h"

#include <algorithm>

#include "layout/control_table.h"

namespace layout {
namespace {

void AddInTabOrder(std::string_view parent, std::vector<FocusEntry>& order) {
    std::vector<const Control*> children;
    for (const Control& control : Controls()) {
        if (control.parent == parent && control.tabOrder != kNoTab) children.push_back(&control);
    }
    // Stable, so children with equal tab orders keep their creation order.
    std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
        return a->tabOrder < b->tabOrder;
    });
    for (const Control* child : children) {
        // A frame is replaced by its children and gets no entry itself: RadioGroup1 has tab order
        // 2, so its three radio buttons land between txtPrice at 1 and btnEnter at 3.
        if (IsFrame(child->kind)) {
            AddInTabOrder(child->name, order);
        } else if (child->tabStop != TabStop::None) {
            order.push_back({child->name, child->tabStop == TabStop::On});
        }
    }
}

}  // namespace

std::vector<FocusEntry> FocusOrder() {
    std::vector<FocusEntry> order;
    AddInTabOrder(kFormName, order);
    return order;
}

}  // namespace layout
