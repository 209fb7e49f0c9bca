// The signals that end a program quit it from its event loop. Each case runs in
// a fresh process of its own: the handlers stay for the life of the process.
#include "platform/QuitOnSignals.h"

#include "core/Unprivileged.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace nookly {

namespace {

// Runs the event loop until `quits` reaches `count`, a minute at most.
void runUntil(const int& quits, int count, QEventLoop& loop)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    if (quits < count)
        loop.exec();
}

} // namespace

// SIGTERM, SIGHUP and SIGINT each quit once the event loop runs, also when
// they came before it ran. Once the watch is gone, signals end nothing, and a
// flood of them never blocks the process.
TEST(QuitOnSignals, EachEndingSignalQuitsFromTheEventLoop)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(runCurrentTestUnprivileged({}, false));
        return;
    }
    ::signal(SIGINT, SIG_DFL); // as a terminal starts a program in the foreground
    auto context = std::make_unique<QObject>();
    QEventLoop loop;
    int quits = 0;
    quitOnSignals(context.get(), [&] {
        ++quits;
        loop.quit();
    });
    int expected = 0;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ::raise(signal);
        EXPECT_EQ(quits, expected) << "quit from the handler, not from the loop";
        runUntil(quits, ++expected, loop);
        EXPECT_EQ(quits, expected);
    }

    // The program's own ending: nothing reads the signals any more. The pipe
    // fills and the handler's write fails instead of waiting.
    context.reset();
    for (int i = 0; i < (1 << 17); ++i)
        ::raise(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, expected);
}

// Signals caught from the start of `main`, while the toolkit still starts and
// nothing watches for them yet: none ends the process, and they quit it once
// the watch exists and the event loop runs, not before.
TEST(QuitOnSignals, SignalsBeforeTheWatchQuitOnceTheLoopRuns)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(runCurrentTestUnprivileged({}, false));
        return;
    }
    ::signal(SIGINT, SIG_DFL);
    ASSERT_TRUE(catchEndingSignals());
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::raise(signal);

    QObject context;
    QEventLoop loop;
    int quits = 0;
    quitOnSignals(&context, [&] {
        ++quits;
        loop.quit();
    });
    EXPECT_EQ(quits, 0) << "quit before the loop ran";
    runUntil(quits, 1, loop);
    EXPECT_EQ(quits, 1);
}

// A program started with Ctrl+C ignored (as a shell starts one in the
// background) keeps it ignored; the other signals still quit it.
TEST(QuitOnSignals, SigintIgnoredAtStartStaysIgnored)
{
    if (!inUnprivilegedChild()) {
        EXPECT_TRUE(runCurrentTestUnprivileged({}, false));
        return;
    }
    ::signal(SIGINT, SIG_IGN);
    QObject context;
    QEventLoop loop;
    int quits = 0;
    quitOnSignals(&context, [&] {
        ++quits;
        loop.quit();
    });
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGINT, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);

    ::raise(SIGINT);
    ::raise(SIGHUP);
    runUntil(quits, 1, loop);
    EXPECT_EQ(quits, 1);
}

} // namespace nookly
