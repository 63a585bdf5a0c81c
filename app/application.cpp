// TApplication (application.h): start-up, the main window, the event loop,
// and the default handling of a failure that leaves an event handler: a
// report on standard output, then the failure dialog, where OK goes on and
// Cancel ends the program.
#include "app/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <string>

#include "app/application_icon.h"
#include "app/failure_report.h"
#include "app/quit_signals.h"
#include "app/raise_site.h"
#include "dialogs/dialog.h"
#include "dialogs/failure_dialog.h"
#include "dialogs/failure_text.h"

TApplication* Application = nullptr;

namespace {

// Qt does not let an exception cross its event loop. Handlers run through
// RunHandler; this catches whatever else an event delivery raises.
class GuardedQApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Application->HandleException(std::current_exception());
            return true;
        }
    }
};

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

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) {
    Application = this;
    // The failure report shows where an entry was rejected.
    KeepRaiseSites();
}

TApplication::~TApplication() {
    forms_.clear();  // the windows and their controls go before the desktop connection
    quitSignals_.reset();
    qt_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    qt_ = std::make_unique<GuardedQApplication>(argc_, argv_);
    QApplication::setApplicationName(QString::fromStdString(Title));
    QApplication::setApplicationDisplayName(QString::fromStdString(Title));
    if (!DesktopFileName.empty())
        QGuiApplication::setDesktopFileName(QString::fromStdString(DesktopFileName));
#ifndef Q_OS_MACOS
    // macOS windows carry no icon, and an icon set here would replace the
    // Dock's, which comes from the bundle (lotsplit.icns in Info.plist: the
    // same picture, up to 256 pixels).
    QApplication::setWindowIcon(ApplicationIcon());
#endif
    // A quit request from outside is a close of the main window, granted
    // like any other; every event loop then returns, a dialog's included.
    quitSignals_ = std::make_unique<QuitSignals>([this] {
        if (mainForm_ != nullptr) mainForm_->close();
        Terminate();
    });
}

void TApplication::AdoptForm(std::unique_ptr<QWidget> form) {
    // The first window is the main window: closing it, the last window
    // open, ends the event loop (Qt's quit-on-last-window-closed).
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        QWidget* form = mainForm_;
        // Centred on the desktop when first shown, whole-number division.
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        form->move(desktop.x() + (desktop.width() - form->width()) / 2,
                   desktop.y() + (desktop.height() - form->height()) / 2);
        form->show();
    }
    QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::exit(0); }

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
        ShowFailureDialog(DialogHeading(Title), dialog_texts::FailureText(report.message));
    if (noMoreFailureMessages_) return;  // ended while the dialog was open
    if (choice == FailureChoice::Kill) {
        noMoreFailureMessages_ = true;
        StopShowingDialogs();
        Terminate();
    }
    // Ignore, or no dialog could be shown: the failure is discarded and the
    // window stays as the handler left it.
}
