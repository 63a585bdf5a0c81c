// A unit role to breakdown's unit, one for one.
#include "layout/roles.h"

namespace layout {

std::optional<breakdown::Unit> UnitOf(Role role) {
    switch (role) {
        case Role::Ounces:
            return breakdown::Unit::Ounces;
        case Role::Pounds:
            return breakdown::Unit::Pounds;
        case Role::Kilos:
            return breakdown::Unit::Kilos;
        default:
            return std::nullopt;
    }
}

}  // namespace layout
