#include "dialogs/failure_dialog.h"

#include "dialogs/dialog.h"

FailureChoice ShowFailureDialog(std::string_view heading, std::string_view body) {
    const std::optional<DialogButton> pressed =
        RunDialog({.heading = heading,
                   .body = body,
                   .kind = DialogKind::Error,
                   .buttons = {DialogButton::OK, DialogButton::Cancel},
                   .defaultButton = DialogButton::OK,
                   .cancelButton = DialogButton::Cancel});
    if (!pressed) return FailureChoice::NotChosen;
    return *pressed == DialogButton::OK ? FailureChoice::Ignore : FailureChoice::Kill;
}
