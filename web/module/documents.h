// The JSON documents the page reads: the window's table, a press of
// Calculate and the About box. Built from the core and the layout, so the
// page itself holds no text, place or rule of the calculator.
#pragma once

#include <string>
#include <string_view>

#include "breakdown/breakdown.h"

namespace web {

// The window: title, the form's name, size, colour, font size, About key, every control with
// its place and starting state, the focus order, the accessible names and
// descriptions, Clear's steps, what each button and entry is for (the
// unit of a radio button, the command of a button or menu item, the entry
// a press reads) and the texts the page shows of its own.
std::string LayoutJson();

// One press: {"effects":[...],"failure":null} or, when an entry is not a
// number, no effects and the failure's diagnostic line and dialog. Each
// effect is written as a call, its kind and then its arguments:
//   ["setText", edit, text]
//   ["setCaption", label, caption, [[control, accessible name], ...]]
//     (the controls the label names, under the new caption)
//   ["disable", edit]
//   ["showMessage", dialog]
// Arrays, not objects: the page parses a press's document in about half
// the time, and the module writes 40 % fewer bytes.
std::string PressJson(breakdown::Unit unit, std::string_view amountText, std::string_view priceText,
                      breakdown::ModuleValues& values);

// {"failure":{...}}: the failure of a press's document, for an error that
// is not the core's own (the page's runtime or the page itself), of that
// class and message.
std::string FailureJson(std::string_view className, std::string_view message);

// {"dialog":{...}}: the message box with the About text.
std::string AboutJson();

}  // namespace web
