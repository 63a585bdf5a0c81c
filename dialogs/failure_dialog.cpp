// The failure dialog request, shown with Qt, and what its buttons mean.
#include "dialogs/failure_dialog.h"

#include "dialogs/dialog.h"

FailureChoice ShowFailureDialog(std::string_view heading, std::string_view body) {
    using dialog_texts::DialogButton;
    const std::optional<DialogButton> pressed =
        RunDialog(dialog_texts::FailureRequest(heading, body));
    if (!pressed) return FailureChoice::NotChosen;
    return *pressed == DialogButton::OK ? FailureChoice::Ignore : FailureChoice::Kill;
}
