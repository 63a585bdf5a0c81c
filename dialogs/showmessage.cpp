#include "dialogs/showmessage.h"

#include "dialogs/dialog.h"

void ShowMessage(std::string_view text) {
    RunDialog({.heading = {},
               .body = text,
               .kind = DialogKind::Note,
               .buttons = {DialogButton::OK},
               .defaultButton = DialogButton::OK,
               .cancelButton = std::nullopt});
}
