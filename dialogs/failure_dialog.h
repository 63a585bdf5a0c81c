// The failure dialog: heading, error icon, "OK" (default) and "Cancel".
#pragma once

#include <string_view>

enum class FailureChoice {
    Ignore,     // "OK" or Return: go on
    Kill,       // "Cancel" or Escape: end the program
    NotChosen,  // the dialog could not be shown, or its loop was ended from outside
};

// Shows the failure dialog modally and returns the user's choice.
FailureChoice ShowFailureDialog(std::string_view heading, std::string_view body);
