// A modal message box with no heading, the note icon and one "OK" button.
#pragma once

#include <string_view>

// Shows text (UTF-8, plain text; CR, LF and CR LF each end a line) and
// returns when the user has closed the box; at once when no box can be shown.
// While it is open no other window of the program takes input.
void ShowMessage(std::string_view text);
