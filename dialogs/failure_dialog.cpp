#include "dialogs/failure_dialog.h"

FailureChoice ShowFailureDialog(std::string_view, std::string_view) { return FailureChoice::Ignore; }
