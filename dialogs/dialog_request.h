// One modal alert as the program requests it: heading, body, kind, buttons.
// The message box and the failure dialog are the two uses; the desktop
// shows a request with Qt, the web page as a <dialog>.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace dialog_texts {

// The kinds of alert, X(enumerator, name) with the name in the page's
// documents.
#define LOTSPLIT_DIALOG_KINDS(X) \
    X(Note, "note")              \
    X(Error, "error")
enum class DialogKind {
#define LOTSPLIT_DIALOG_KIND_ENUMERATOR(enumerator, name) enumerator,
    LOTSPLIT_DIALOG_KINDS(LOTSPLIT_DIALOG_KIND_ENUMERATOR)
#undef LOTSPLIT_DIALOG_KIND_ENUMERATOR
};

// The buttons, X(enumerator, caption) with the English caption (Caption).
#define LOTSPLIT_DIALOG_BUTTONS(X) \
    X(OK, "OK")                    \
    X(Cancel, "Cancel")
enum class DialogButton {
#define LOTSPLIT_DIALOG_BUTTON_ENUMERATOR(enumerator, caption) enumerator,
    LOTSPLIT_DIALOG_BUTTONS(LOTSPLIT_DIALOG_BUTTON_ENUMERATOR)
#undef LOTSPLIT_DIALOG_BUTTON_ENUMERATOR
};

struct DialogRequest {
    std::string_view heading;  // the window title; empty for none
    std::string_view body;     // UTF-8, plain text; CR, LF and CR LF each end a line
    DialogKind kind = DialogKind::Note;
    std::vector<DialogButton> buttons;              // in the order of the request
    DialogButton defaultButton = DialogButton::OK;  // Return presses it
    std::optional<DialogButton> cancelButton;       // Escape presses it
};

// The message box: no heading, the note icon, one "OK" button.
DialogRequest MessageRequest(std::string_view text);

// The failure dialog: the heading, the error icon, "OK" (default: go on)
// and "Cancel" (Escape: end the program).
DialogRequest FailureRequest(std::string_view heading, std::string_view body);

// A button's English caption, also the key of its translation.
std::string_view Caption(DialogButton button);

}  // namespace dialog_texts
