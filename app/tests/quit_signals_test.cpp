// Quit requests from outside (SIGTERM, SIGHUP, SIGINT) become one call on the
// event loop; the pipe and the signal handlers are given back after.
#include "app/quit_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <set>
#include <string>

#include "tests/row_name.h"

namespace {

// QSocketNotifier needs the Qt application object.
QCoreApplication& QtApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

std::set<int> OpenPipeEnds() {
    std::set<int> ends;
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode)) ends.insert(fd);
    }
    return ends;
}

struct QuitSignal {
    int number;
    const char* name;
};
void PrintTo(const QuitSignal& s, std::ostream* os) { *os << s.name; }
constexpr QuitSignal kQuitSignals[] = {
    {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};

class QuitSignalTest : public testing::TestWithParam<QuitSignal> {};

// Each quit signal becomes one call on the event loop's thread, and the
// program lives on to end in its own way.
TEST_P(QuitSignalTest, BecomesOneCallOnTheEventLoop) {
    QtApplication();
    int calls = 0;
    const QuitSignals quit([&calls] { ++calls; });
    ASSERT_EQ(std::raise(GetParam().number), 0);
    EXPECT_EQ(calls, 0) << "called from the signal handler, not from the event loop";
    QElapsedTimer waited;
    waited.start();
    while (calls == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, testing::ValuesIn(kQuitSignals),
                         row_name::Printed());

// The self-pipe is made without pipe2(): both ends must still be closed on
// exec and must not block.
TEST(QuitSignals, PipeEndsAreCloseOnExecAndNonBlocking) {
    QtApplication();
    const std::set<int> before = OpenPipeEnds();
    std::set<int> added;
    {
        const QuitSignals quit([] {});
        for (int fd : OpenPipeEnds())
            if (before.count(fd) == 0) added.insert(fd);
        ASSERT_EQ(added.size(), 2u);
        for (int fd : added) {
            EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "fd " << fd;
            EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK) << "fd " << fd;
        }
    }
    EXPECT_EQ(OpenPipeEnds(), before) << "the pipe outlived its watch";
}

TEST(QuitSignals, GivesTheSignalsBackWhenItGoes) {
    QtApplication();
    {
        const QuitSignals quit([] {});
    }
    for (const QuitSignal& signal : kQuitSignals) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal.number, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal.name;
    }
}

}  // namespace
