// The application object: a thin layer over QApplication that names the
// program, connects to the desktop, creates the main window, runs the event
// loop and handles every failure that leaves an event handler.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;
class QuitSignals;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Heading of the failure dialog; set before Initialize.
    std::string Title;

    // Base name of the desktop entry the windows belong to (the app_id on
    // Wayland), so the desktop shows the entry's name and icon for them;
    // set before Initialize. Empty: none named.
    std::string DesktopFileName;

    // Connects to the desktop and loads the application icon.
    void Initialize();

    // Creates a window owned by the application; the first one becomes the
    // main window, whose closing ends the program.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference) {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main window centred on the desktop and runs the event loop
    // until the main window closes or Terminate is called.
    void Run();

    // Asks the event loop to stop after the event in hand.
    void Terminate();

    // The default handling of a failure that left an event handler: reports
    // it on standard output and in the failure dialog. Never throws.
    void HandleException(std::exception_ptr failure) noexcept;
    void ShowException(const std::exception_ptr& failure);

    QWidget* MainForm() const noexcept { return mainForm_; }

private:
    void AdoptForm(std::unique_ptr<QWidget> form);

    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QuitSignals> quitSignals_;
    std::vector<std::unique_ptr<QWidget>> forms_;  // destroyed before the Qt connection
    QWidget* mainForm_ = nullptr;
    bool handlingFailure_ = false;  // the failure dialog is open
    bool noMoreFailureMessages_ = false;
};

// The one application object, from start-up to the end of the exit sequence.
extern TApplication* Application;

// Runs an event handler so that no failure crosses Qt's event loop: every
// exception it raises goes to the application's failure handling.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}
