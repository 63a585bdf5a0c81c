// The failure dialog: heading, error icon, "OK" (default) and "Cancel".
#pragma once

#include <string_view>

enum class FailureChoice { Ignore, Kill };

// Shows the failure dialog modally and returns the user's choice.
FailureChoice ShowFailureDialog(std::string_view heading, std::string_view body);
