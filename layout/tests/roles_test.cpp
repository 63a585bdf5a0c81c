// The roles of the window's controls, against the window's own account of
// them written out: which entry, unit and command each control stands for,
// and the calculation's unit behind each unit role.
#include "layout/roles.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using layout::Role;

// The map is checked in both directions: each control's role against the map, then each role back
// to its control's name.
TEST(Roles, EightControlsHaveOneRoleEachAndTheRestNone) {
    const std::map<std::string, Role> expected = {
        {"txtAmount", Role::AmountEntry}, {"txtPrice", Role::PriceEntry},
        {"radOunces", Role::Ounces},      {"radPounds", Role::Pounds},
        {"radKilos", Role::Kilos},        {"btnEnter", Role::Calculate},
        {"btnClear", Role::Clear},        {"MenuItem1", Role::About},
    };
    // A control the map does not name must carry Role::None, so giving a role to a further control
    // fails here until the map lists it.
    for (const layout::Control& control : layout::Controls()) {
        const auto found = expected.find(std::string(control.name));
        EXPECT_EQ(control.role, found == expected.end() ? Role::None : found->second)
            << control.name;
    }
    // The loop above sees only controls that exist; this lookup also fails when one named in the
    // map is gone from the table.
    for (const auto& [name, role] : expected) EXPECT_EQ(layout::WithRole(role).name, name);
    // None is what the controls outside the map share, so it picks out no single control and the
    // lookup must throw.
    EXPECT_THROW(layout::WithRole(Role::None), std::logic_error);
}

// An empty unit means the role stands for no unit of weight.
struct UnitCase {
    Role role;
    std::optional<breakdown::Unit> unit;
};

class UnitOfTest : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitOfTest, IsTheCalculationsUnit) {
    EXPECT_EQ(layout::UnitOf(GetParam().role), GetParam().unit);
}

// Three roles with a unit and three without; each runs as a test of its own, so one wrong mapping
// does not hide another.
INSTANTIATE_TEST_SUITE_P(Roles, UnitOfTest,
                         testing::Values(UnitCase{Role::Ounces, breakdown::Unit::Ounces},
                                         UnitCase{Role::Pounds, breakdown::Unit::Pounds},
                                         UnitCase{Role::Kilos, breakdown::Unit::Kilos},
                                         UnitCase{Role::None, std::nullopt},
                                         UnitCase{Role::AmountEntry, std::nullopt},
                                         UnitCase{Role::Calculate, std::nullopt}));

}  // namespace
