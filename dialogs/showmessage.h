// A modal message box with no heading, the note icon and one "OK" button.
#pragma once

#include <string_view>

// Shows text (UTF-8, plain text; CR, LF and CR LF each end a line) and
// returns when the user has closed the box.
void ShowMessage(std::string_view text);
