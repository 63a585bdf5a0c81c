// Quit signals through a self-pipe: the signal handler writes one byte, the
// event loop watches the other end. pipe() and fcntl() rather than pipe2(),
// which macOS lacks.
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

#include "app/quit_signals.h"

namespace {

// A signal handler may do almost nothing: it writes one byte to the pipe.
std::array<int, 2> quitPipe{-1, -1};
constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGHUP, SIGINT};

void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(quitPipe[1], &byte, 1);
    errno = saved;
}

// Neither end leaks into a child process, and neither blocks: a full pipe
// loses a byte, not the handler, and the reader drains it without waiting.
bool SetPipeFlags(int fd) {
    const int descriptorFlags = fcntl(fd, F_GETFD);
    const int statusFlags = fcntl(fd, F_GETFL);
    return descriptorFlags != -1 && statusFlags != -1 &&
           fcntl(fd, F_SETFD, descriptorFlags | FD_CLOEXEC) != -1 &&
           fcntl(fd, F_SETFL, statusFlags | O_NONBLOCK) != -1;
}

void ClosePipe() {
    for (int& fd : quitPipe) {
        if (fd != -1) close(fd);
        fd = -1;
    }
}

bool OpenPipe() {
    if (pipe(quitPipe.data()) != 0) return false;
    if (SetPipeFlags(quitPipe[0]) && SetPipeFlags(quitPipe[1])) return true;
    ClosePipe();
    return false;
}

}  // namespace

class QuitSignals::Watch {
public:
    explicit Watch(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}

    bool Start() {
        if (!OpenPipe()) return false;
        notifier_ = std::make_unique<QSocketNotifier>(quitPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
            char bytes[16];
            while (read(quitPipe[0], bytes, sizeof bytes) > 0) {
            }
            onQuit_();
        });
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
        return true;
    }

    ~Watch() {
        if (!notifier_) return;
        for (const int signal : kQuitSignals) std::signal(signal, SIG_DFL);
        notifier_.reset();
        ClosePipe();
    }

    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

private:
    std::function<void()> onQuit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

QuitSignals::QuitSignals(std::function<void()> onQuit)
    : watch_(std::make_unique<Watch>(std::move(onQuit))) {
    if (!watch_->Start()) watch_.reset();  // no pipe: the signals keep their default
}

QuitSignals::~QuitSignals() = default;
