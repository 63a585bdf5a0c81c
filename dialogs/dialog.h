// Showing a dialog request with Qt.
#pragma once

#include <optional>

#include "dialogs/dialog_request.h"

// Shows the request as an application-modal box, runs its own event loop and
// returns the button that closed it. Returns nothing, at once, when the box
// cannot be shown (no GUI application, not its thread, dialogs stopped) or
// when its loop was ended from outside without a button.
std::optional<dialog_texts::DialogButton> RunDialog(const dialog_texts::DialogRequest& request);

// From now on no dialog is shown: every request returns at once. Used when
// the program is ending, so that nothing appears on the way out.
void StopShowingDialogs() noexcept;
