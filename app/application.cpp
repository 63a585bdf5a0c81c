#include "app/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/application_icon.h"
#include "app/quit_signals.h"
#include "app/raise_site.h"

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
