// The desktop's other ways of asking a program to quit: SIGTERM (log-out,
// shutdown), SIGHUP (its terminal went away) and SIGINT (Ctrl+C). Each is
// turned into a call on the GUI thread, so the program can end through its
// normal exit sequence with code 0 instead of dying of the signal.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class QuitSignals {
public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
