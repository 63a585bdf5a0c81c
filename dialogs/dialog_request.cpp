// The two requests the program makes, and the buttons' captions.
#include "dialogs/dialog_request.h"

#include <cstddef>

namespace dialog_texts {

// Fills in dialog requests as plain data for a front end to show, and looks up the captions of
// their buttons. The requests hold views of the caller's text, not copies, so that text must
// outlive them.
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
    // Built from the same X list as the enumerators, so a button's value is its index: Cancel is 1
    // and finds "Cancel".
    static constexpr std::string_view kCaptions[]{
#define LOTSPLIT_DIALOG_BUTTON_CAPTION(enumerator, caption) caption,
        LOTSPLIT_DIALOG_BUTTONS(LOTSPLIT_DIALOG_BUTTON_CAPTION)
#undef LOTSPLIT_DIALOG_BUTTON_CAPTION
    };
    return kCaptions[static_cast<std::size_t>(button)];
}

}  // namespace dialog_texts
