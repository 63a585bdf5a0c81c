// One modal alert as the program requests it: heading, body, kind, buttons.
// ShowMessage and the failure dialog are the two uses.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

enum class DialogKind { Note, Error };
enum class DialogButton { OK, Cancel };

struct DialogRequest {
    std::string_view heading;  // the window title; empty for none
    std::string_view body;     // UTF-8, plain text; CR, LF and CR LF each end a line
    DialogKind kind = DialogKind::Note;
    std::vector<DialogButton> buttons;              // in the order of the request
    DialogButton defaultButton = DialogButton::OK;  // Return presses it
    std::optional<DialogButton> cancelButton;       // Escape presses it
};

// Shows the request as an application-modal box, runs its own event loop and
// returns the button that closed it. Returns nothing, at once, when the box
// cannot be shown (no GUI application, not its thread, dialogs stopped) or
// when its loop was ended from outside without a button.
std::optional<DialogButton> RunDialog(const DialogRequest& request);

// From now on no dialog is shown: every request returns at once. Used when
// the program is ending, so that nothing appears on the way out.
void StopShowingDialogs() noexcept;
