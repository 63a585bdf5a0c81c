// The layout of the main window: its controls with their places, captions,
// starting texts and focus order, held as a table.
#pragma once

#include <QSize>

class TForm1;

namespace layout {

// The client area below the menu bar.
inline constexpr QSize kClientSize{393, 454};

// Creates every control of the window from the table, sets the fields of
// form to them and fixes the window's colour, fonts, focus order, size and
// what a screen reader says of each control.
void Build(TForm1& form);

}  // namespace layout
