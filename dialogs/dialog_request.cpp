// The two requests the program makes, and the buttons' captions.
#include "dialogs/dialog_request.h"

namespace dialog_texts {

DialogRequest MessageRequest(std::string_view text) {
    return {.heading = {},
            .body = text,
            .kind = DialogKind::Note,
            .buttons = {DialogButton::OK},
            .defaultButton = DialogButton::OK,
            .cancelButton = std::nullopt};
}

DialogRequest FailureRequest(std::string_view heading, std::string_view body) {
    return {.heading = heading,
            .body = body,
            .kind = DialogKind::Error,
            .buttons = {DialogButton::OK, DialogButton::Cancel},
            .defaultButton = DialogButton::OK,
            .cancelButton = DialogButton::Cancel};
}

std::string_view Caption(DialogButton button) {
    switch (button) {
        case DialogButton::OK:
            return "OK";
        case DialogButton::Cancel:
            return "Cancel";
    }
    return {};
}

}  // namespace dialog_texts
