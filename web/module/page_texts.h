// What the page shows of its own beyond the window's table: the About
// key as the menu shows it, and the notice left once Lotsplit has ended.
#pragma once

#include <string>

namespace web {

// The About key as KeyboardEvent.key gives it with the Control key: "a".
std::string AboutKeyName();

// The About item's shortcut as the menu shows it: "Ctrl+A".
std::string AboutShortcutText();

// Shown in place of the window after Cancel in the failure dialog, where
// the browser does not let the page close itself.
std::string EndedText();

}  // namespace web
