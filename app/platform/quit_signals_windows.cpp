// Quit requests from the console: Ctrl+C, Ctrl+Break, closing the console
// window, log-off and shutdown. Windows calls the handler on a thread of its
// own, so the request is posted to the GUI thread's event queue.
#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "app/platform/windows_lock.h"
#include "app/quit_signals.h"

class QuitSignals::Watch {
public:
    explicit Watch(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    void Quit() const { onQuit_(); }

private:
    std::function<void()> onQuit_;
};

namespace {

// The handler and the GUI thread meet here: the handler posts only while a
// watch is set, and a watch is taken away only between two posts.
SRWLOCK watchLock = SRWLOCK_INIT;
QuitSignals::Watch* activeWatch = nullptr;  // guarded by watchLock

void PostQuit() {
    const ExclusiveHold hold(watchLock);
    if (activeWatch == nullptr || QCoreApplication::instance() == nullptr) return;
    // Runs on the GUI thread; the watch may be gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            const QuitSignals::Watch* watch = nullptr;
            {
                const ExclusiveHold again(watchLock);
                watch = activeWatch;
            }
            if (watch != nullptr) watch->Quit();
        },
        Qt::QueuedConnection);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            PostQuit();
            return TRUE;  // handled: the program goes on to its exit sequence
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // Windows ends the process as soon as this handler returns. It
            // never does: once the exit sequence is over, the process exits
            // with code 0 and takes this thread with it (or Windows ends it
            // when its time for the event is up).
            PostQuit();
            Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;  // not ours: the next handler decides
    }
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit)
    : watch_(std::make_unique<Watch>(std::move(onQuit))) {
    {
        const ExclusiveHold hold(watchLock);
        activeWatch = watch_.get();
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

QuitSignals::~QuitSignals() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    const ExclusiveHold hold(watchLock);
    activeWatch = nullptr;
}
