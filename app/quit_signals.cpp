/*
 * Turns three termination signals into a call of onQuit from the Qt event loop. The handler's byte
 * makes the notifier fire, and its slot empties the pipe before calling onQuit_. The pipe is
 * global because a handler receives only the signal number.
 */
#include "app/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

// A signal handler may do almost nothing: it writes one byte to a pipe
// whose other end the event loop watches.
std::array<int, 2> quitPipe{-1, -1};
constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGHUP, SIGINT};

void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(quitPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
    if (pipe2(quitPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        // Several pending bytes give one call; the non-blocking read fails once the pipe is empty,
        // which ends the loop.
        while (read(quitPipe[0], bytes, sizeof bytes) > 0) {
        }
        onQuit_();
    });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    if (!notifier_) return;
    // The default actions come back before the pipe closes, since the handler writes to it.
    for (const int signal : kQuitSignals) std::signal(signal, SIG_DFL);
    notifier_.reset();
    for (int& fd : quitPipe) {
        close(fd);
        fd = -1;
    }
}
