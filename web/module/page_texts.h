// What the page shows of its own beyond the window's table: the About
// key as the menu shows it and as assistive technology is told it, the notice left once Lotsplit
// has ended, and the one shown when it could not load.
#pragma once

#include <string>

namespace web {

// The About key as KeyboardEvent.key gives it with the Control key: "a".
std::string AboutKeyName();

// The About item's shortcut as the menu shows it: "Ctrl+A".
std::string AboutShortcutText();

// The same shortcut as aria-keyshortcuts names it for assistive
// technology: "Control+A".
std::string AboutKeyShortcuts();

// Shown in place of the window after Cancel in the failure dialog, where
// the browser does not let the page close itself.
std::string EndedText();

// Shown in place of the window when the core could not be fetched or
// compiled (the network gone during a first visit, a file missing on the
// host).
std::string LoadFailedText();

}  // namespace web
