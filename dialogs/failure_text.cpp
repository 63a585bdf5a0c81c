#include "dialogs/failure_text.h"

std::string FailureText(std::string_view message) { return std::string(message); }
