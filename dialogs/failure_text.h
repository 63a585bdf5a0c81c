// The body of the failure dialog, built from the failure's message.
#pragma once

#include <string>
#include <string_view>

// The message ended with a full stop (unless empty or already ending in
// one), an empty line, then what OK and Cancel do. Lines end with CR.
std::string FailureText(std::string_view message);
