// Builds TForm1's Qt widgets from the window's table of controls.
#pragma once

#include <QSize>

#include "layout/control_table.h"

class TForm1;

namespace build_form {

// The client area below the menu bar.
inline constexpr QSize kClientSize{layout::kClientWidth, layout::kClientHeight};

// Creates every control of the window from the table, sets the fields of
// form to them and fixes the window's colour, fonts, focus order, size and
// what a screen reader says of each control.
void Build(TForm1& form);

}  // namespace build_form
