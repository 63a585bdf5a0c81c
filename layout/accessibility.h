// What assistive technology says of the window's controls: a name and a
// description for each, taken where possible from the label in front of it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace layout {

struct AccessibleControl {
    std::string_view control;
    // The accessible name; "%1" stands for the caption of label without its
    // colon, so the name follows the caption when Calculate changes it.
    // Empty: the control's own caption names it.
    std::string_view name;
    std::string_view label;  // the label that names the control; empty for none
    bool buddy;              // the label stands in front of the control and labels it
    std::string_view description;
};

std::span<const AccessibleControl> AccessibleControls();

// The name of control while its label shows caption: "%1 weight" under
// "Half Oz:" is "Half Oz weight".
std::string AccessibleName(const AccessibleControl& control, std::string_view caption);

}  // namespace layout
