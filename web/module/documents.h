// The JSON documents the page reads: the window's table, a press of
// Calculate and the About box. Built from the core and the layout, so the
// page itself holds no text, place or rule of the calculator.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "breakdown/breakdown.h"

namespace web {

// The window: title, the form's name, size, colour, font (family, stretch,
// the two sizes), About key, every control with
// its place and starting state (and for an edit the most characters it
// keeps), the focus order, the accessible names and
// descriptions, Clear's steps, what each button and entry is for (the
// unit of a radio button, the command of a button or menu item, the entry
// a press reads) and the texts the page shows of its own.
std::string LayoutJson();

// One press: {"effects":[...],"failure":null} or, when it fails (an entry
// that is not a number, or any other failure: see PressDocument), no
// effects and the failure's diagnostic line and dialog. Each
// effect is written as a call, its kind and then its arguments:
//   ["setText", edit, text]
//   ["setCaption", label, caption, [[control, accessible name], ...]]
//     (the controls the label names, under the new caption)
//   ["disable", edit]
//   ["showMessage", dialog]
// Arrays, not objects: the page parses a press's document in about half
// the time, and the module writes 40 % fewer bytes.
// The unit of the number a radio button carries in the layout document
// (its "unit"); any other number is Ounces.
breakdown::Unit UnitOfNumber(int unit);

std::string PressJson(breakdown::Unit unit, std::string_view amountText, std::string_view priceText,
                      breakdown::ModuleValues& values);

// An effect's kind as a press's document names it: "setText", ...
std::string_view EffectKindName(breakdown::Effect::Kind kind);

// The document of a press that `press` carries out: its effects, or
// whatever failure it raises, of any type, described as the desktop's
// failure handler describes it (a lack of memory is std::bad_alloc, a
// failure that is not a std::exception "Unknown failure"). Should writing
// that document fail (no room for a huge message), the failure of the
// writing is written instead; only when that document too finds no room
// does std::bad_alloc leave (lotsplit_press answers it with a document
// made at start).
std::string PressDocument(const std::function<std::vector<breakdown::Effect>()>& press);

// The document of a press that failed with an error the page met outside
// the core's own failures (its runtime's, inside a press), of that class
// and message: no effect, and the failure dialog.
std::string FailureJson(std::string_view className, std::string_view message);

// {"dialog":{...}}: the message box with the About text.
std::string AboutJson();

}  // namespace web
