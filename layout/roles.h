// The calculation's side of the table's roles: which unit of breakdown's a
// radio button chooses. Kept apart so the table itself names no type of
// the calculation.
#pragma once

#include <optional>

#include "breakdown/breakdown.h"
#include "layout/control_table.h"

namespace layout {

// The unit a radio button of this role chooses; none for the other roles.
std::optional<breakdown::Unit> UnitOf(Role role);

}  // namespace layout
