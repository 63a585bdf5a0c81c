// The desktop's other ways of asking a program to quit, turned into a call
// on the GUI thread, so the program can end through its normal exit
// sequence with code 0 instead of dying of the request:
// - POSIX: SIGTERM (log-out, shutdown), SIGHUP (its terminal went away) and
//   SIGINT (Ctrl+C); app/platform/quit_signals_posix.cpp.
// - Windows: the console's Ctrl+C, Ctrl+Break, close, log-off and shutdown
//   events; app/platform/quit_signals_windows.cpp.
#pragma once

#include <functional>
#include <memory>

class QuitSignals {
public:
    // onQuit runs on the GUI thread, once per request. Needs the Qt
    // application object, which must outlive this.
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    class Watch;  // the platform's own

private:
    std::unique_ptr<Watch> watch_;
};
