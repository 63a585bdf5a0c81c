// ShowMessage: the message box request, shown with Qt.
#include "dialogs/showmessage.h"

#include "dialogs/dialog.h"

void ShowMessage(std::string_view text) { RunDialog(dialog_texts::MessageRequest(text)); }
