/*
 * These tests check the real LinuxServices on the event loop. Background work must run off the GUI
 * thread while its continuation runs back on it, and nothing may reach a context that was
 * destroyed while work or a timer was pending. Timers must fire in order of due time, not in the
 * order they were set.
 */
#include "model/LinuxServices.h"

#include "support/HangGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace nookly {

namespace {

// This pumps events until `done` holds or `ms` pass, waiting at most 20 ms per round, so a failure
// shows up as a failed check rather than a hang.
void spinUntil(const std::function<bool()>& done, int ms = kHangMs)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

} // namespace

TEST(LinuxServices, BackgroundWorkRunsOffTheGuiThreadAndReportsOnIt)
{
    nookly::LinuxServices services;
    QObject context;
    // This is atomic because the worker thread writes it while the test thread reads it.
    std::atomic<QThread*> worker = nullptr;
    QThread* reported = nullptr;
    services.background(&context, [&]() -> std::function<void()> {
        worker = QThread::currentThread();
        return [&] { reported = QThread::currentThread(); };
    });
    spinUntil([&] { return reported != nullptr; });
    EXPECT_NE(worker.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(reported, QCoreApplication::instance()->thread());
}

TEST(LinuxServices, NothingIsDeliveredToAContextThatIsGone)
{
    nookly::LinuxServices services;
    bool ran = false;
    std::atomic<bool> worked = false;
    {
        // The context dies when this block ends: before the 50 ms work finishes, and before the 10
        // ms timer is due.
        auto context = std::make_unique<QObject>();
        services.background(context.get(), [&]() -> std::function<void()> {
            QThread::msleep(50); // outlives the context
            worked = true;
            return [&] { ran = true; };
        });
        services.after(0.01, context.get(), [&] { ran = true; });
    }
    // Once the work has ended its answer is posted, and the timer's time has
    // passed: the event loop would deliver both now.
    ASSERT_TRUE(services.waitForWork(kHangMs));
    // Two rounds give both the posted answer and the due timer a chance to arrive; `ran` must
    // still be false.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(worked);
    EXPECT_FALSE(ran);
}

TEST(LinuxServices, TimersKeepTheirOrder)
{
    nookly::LinuxServices services;
    QObject context;
    QList<int> order;
    // The later timer is set first, so the expected order 1, 2 can only come from due times.
    services.after(0.06, &context, [&] { order << 2; });
    services.after(0.03, &context, [&] { order << 1; });
    spinUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (QList<int>{1, 2}));
    EXPECT_GE(services.now(), 0);
}

} // namespace nookly
