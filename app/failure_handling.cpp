// The default handling of a failure that leaves an event handler: a report
// on standard output, then the failure dialog, where OK goes on and Cancel
// ends the program.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <string>

#include "app/application.h"
#include "app/failure_report.h"
#include "dialogs/dialog.h"
#include "dialogs/failure_dialog.h"
#include "dialogs/failure_text.h"

namespace {

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);  // the report must be out before the program may end
}

// The heading of the failure dialog: the title, else the executable's name.
std::string DialogHeading(const std::string& title) {
    if (!title.empty()) return title;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

}  // namespace

void TApplication::HandleException(std::exception_ptr failure) noexcept {
    try {
        WriteOut(DiagnosticText(DescribeFailure(failure)));
        if (handlingFailure_) {
            // The failure dialog of an earlier failure is still open: no
            // second dialog, the program ends. Terminate ends every running
            // event loop, the open dialog's too; the normal exit sequence
            // follows once the first failure's handling returns.
            WriteOut("A failure arose while the failure dialog was open: the program ends.\n");
            noMoreFailureMessages_ = true;
            StopShowingDialogs();
            Terminate();
            return;
        }
        if (noMoreFailureMessages_) return;  // the program is ending
        handlingFailure_ = true;
        ShowException(failure);
        handlingFailure_ = false;
    } catch (...) {
        // Reporting itself failed (out of memory): drop the failure and go on.
        handlingFailure_ = false;
    }
}

void TApplication::ShowException(const std::exception_ptr& failure) {
    const FailureReport report = DescribeFailure(failure);
    const FailureChoice choice =
        ShowFailureDialog(DialogHeading(Title), FailureText(report.message));
    if (noMoreFailureMessages_) return;  // ended while the dialog was open
    if (choice == FailureChoice::Kill) {
        noMoreFailureMessages_ = true;
        StopShowingDialogs();
        Terminate();
    }
    // Ignore, or no dialog could be shown: the failure is discarded and the
    // window stays as the handler left it.
}
