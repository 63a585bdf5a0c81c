// The table of controls holds together: the window's 40 controls, each
// inside its parent, with names and labels that resolve.
#include "layout/control_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "layout/accessibility.h"

namespace {

using layout::Control;
using layout::Kind;

TEST(Controls, TheWindowHoldsFortyControlsOfTheKindsItShows) {
    std::map<Kind, int> count;
    for (const Control& control : layout::Controls()) ++count[control.kind];
    EXPECT_EQ(layout::Controls().size(), 40u);
    EXPECT_EQ(count[Kind::Button], 2);
    EXPECT_EQ(count[Kind::GroupBox], 1);
    EXPECT_EQ(count[Kind::Label], 10);
    EXPECT_EQ(count[Kind::MainMenu], 1);
    EXPECT_EQ(count[Kind::MenuItem], 2);
    EXPECT_EQ(count[Kind::Edit], 20);
    EXPECT_EQ(count[Kind::RadioButton], 3);
    EXPECT_EQ(count[Kind::RadioGroup], 1);
}

TEST(Controls, NamesAreUniqueAndEachParentIsCreatedFirst) {
    std::set<std::string> seen;
    for (const Control& control : layout::Controls()) {
        if (control.parent != layout::kFormName)
            EXPECT_TRUE(seen.count(std::string(control.parent))) << control.name;
        EXPECT_TRUE(seen.insert(std::string(control.name)).second) << control.name;
        EXPECT_EQ(layout::Find(control.name), &control);
    }
    EXPECT_EQ(layout::Find("txtNothing"), nullptr);
}

// Each control lies within its parent's client area: the window's, or a
// frame's inside its border and below its caption.
TEST(Controls, EveryControlLiesInsideItsParentsClientArea) {
    for (const Control& control : layout::Controls()) {
        if (control.kind == Kind::MainMenu || control.kind == Kind::MenuItem) continue;
        int width = layout::kClientWidth;
        int height = layout::kClientHeight;
        if (control.parent != layout::kFormName) {
            const Control* parent = layout::Find(control.parent);
            ASSERT_NE(parent, nullptr);
            ASSERT_TRUE(layout::IsFrame(parent->kind)) << control.name;
            const layout::Inset inset = layout::kGroupClientInset;
            width = parent->width - inset.left - inset.right;
            height = parent->height - inset.top - inset.bottom;
        }
        EXPECT_GE(control.left, 0) << control.name;
        EXPECT_GE(control.top, 0) << control.name;
        EXPECT_LE(control.left + control.width, width) << control.name;
        EXPECT_LE(control.top + control.height, height) << control.name;
    }
}

// The radio buttons fill their frame's client area in one row, 6 pixels
// from every edge, and one of them is chosen at start.
TEST(Controls, TheRadioButtonsFillTheirFrameWithOneChosen) {
    const Control* frame = layout::Find("RadioGroup1");
    ASSERT_NE(frame, nullptr);
    const layout::Inset inset = layout::kGroupClientInset;
    const int clientWidth = frame->width - inset.left - inset.right;
    const int clientHeight = frame->height - inset.top - inset.bottom;
    int right = 6;
    int checked = 0;
    for (const Control& control : layout::Controls()) {
        if (control.kind != Kind::RadioButton) continue;
        EXPECT_EQ(control.parent, "RadioGroup1");
        EXPECT_EQ(control.left, right) << control.name;
        EXPECT_EQ(control.top, 6);
        EXPECT_EQ(control.height, clientHeight - 2 * 6);
        right = control.left + control.width;
        checked += control.checked ? 1 : 0;
    }
    EXPECT_EQ(right + 6, clientWidth);
    EXPECT_EQ(checked, 1);
}

// Every edit keeps what a Qt line edit keeps by default, as the window always
// did; no other control holds typed text.
TEST(Controls, EveryEditKeepsAsManyCharactersAsAQtLineEdit) {
    for (const Control& control : layout::Controls())
        EXPECT_EQ(control.maxLength, control.kind == Kind::Edit ? 32767 : 0) << control.name;
}

TEST(Accessibility, EachEntryNamesAControlAndAnyLabelIsALabel) {
    for (const layout::AccessibleControl& row : layout::AccessibleControls()) {
        EXPECT_NE(layout::Find(row.control), nullptr) << row.control;
        if (row.label.empty()) continue;
        const Control* label = layout::Find(row.label);
        ASSERT_NE(label, nullptr) << row.label;
        EXPECT_EQ(label->kind, Kind::Label) << row.label;
    }
}

// A name drawn from a caption drops the colon and follows the caption.
TEST(Accessibility, NamesFromACaptionFollowIt) {
    const auto find = [](std::string_view control) -> const layout::AccessibleControl& {
        for (const layout::AccessibleControl& row : layout::AccessibleControls())
            if (row.control == control) return row;
        throw std::logic_error("no row");
    };
    EXPECT_EQ(layout::AccessibleName(find("txtDime"), "Dime:"), "Dime weight");
    EXPECT_EQ(layout::AccessibleName(find("txtBaseNkl"), "Half Oz:"), "Half Oz base price");
    EXPECT_EQ(layout::AccessibleName(find("txtProDime"), "Ounce:"), "Ounce pro price");
    EXPECT_EQ(layout::AccessibleName(find("txtPrice"), "Total Cost:"), "Price");
}

}  // namespace
