#include "core/scan/WalkThreads.h"

#include "core/scan/FirstLevels.h"
#include "core/scan/Measure.h"
#include "core/scan/MeasureUnit.h"
#include "core/system/ThreadPriority.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

TEST(WalkThreads, ManyOnSolidOrUnknownDisksFewOnSpinningOnes)
{
    struct Case {
        int cores;
        DiskKind disk;
        int threads;
    };
    const Case cases[] = {
        {8, DiskKind::solid, 64},      {8, DiskKind::unknown, 64},    {4, DiskKind::solid, 32},
        {1, DiskKind::solid, 16},      {0, DiskKind::unknown, 16},    {-3, DiskKind::solid, 16},
        {128, DiskKind::solid, 64},    {8, DiskKind::rotational, 4},  {2, DiskKind::rotational, 2},
        {1, DiskKind::rotational, 2},  {0, DiskKind::rotational, 2},  {64, DiskKind::rotational, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walkingThreads(c.cores, c.disk), c.threads) << c.cores << " cores, kind " << int(c.disk);
}

namespace {

// Runs `body` on a thread of its own started at niceness `nice`, so that the
// test runner's thread keeps its priority whatever a case does.
template<typename Body>
void atNice(int nice, Body body)
{
    std::thread([&] {
        ASSERT_TRUE(lowerThreadPriority(nice));
        body();
    }).join();
}

} // namespace

// The starter's niceness, and the walkers' (six steps below, at most the lowest).
TEST(WalkThreads, WalkersRunBelowTheStarterWhichKeepsItsOwnPriority)
{
    const std::pair<int, int> cases[] = {{0, 6}, {4, 10}, {12, 18}, {13, 19}, {16, 19}, {19, 19}};
    for (auto [starter, walker] : cases)
        atNice(starter, [&, starter = starter, walker = walker] {
            const int nice = walkingNice();
            EXPECT_EQ(nice, walker) << "starter at " << starter;
            int seen = -100, started = -100;
            startWalkingThread(nice, [&] {
                seen = threadNice();
                // A walker that starts another hands the same niceness on: it never sinks further.
                startWalkingThread(nice, [&] { started = threadNice(); }).join();
            }).join();
            EXPECT_EQ(seen, walker) << "starter at " << starter;
            EXPECT_EQ(started, walker) << "starter at " << starter;
            EXPECT_EQ(threadNice(), starter);
        });
}

TEST(WalkThreads, UnitsAreWalkedBelowTheScansPriorityAndTheScanningThreadKeepsItsOwn)
{
    TempTree t;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 3; ++j)
            t.file(QString("d%1/e%2/u/f").arg(i).arg(j), 1);
    const std::string root = t.root().toStdString();
    for (int starter : {0, 6}) {
        atNice(starter, [&] {
            ScanState state;
            const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(rootFd, 0);
            const FirstLevels first = listFirstLevels(root, rootFd, {}, state, 8);
            EXPECT_EQ(threadNice(), starter);
            ASSERT_EQ(first.units.size(), 18u);
            std::mutex lock;
            std::set<int> seen; // the niceness of every thread that ended a unit
            measureUnits(rootFd, first.units, 8, {}, state, [&](const std::string&, UnitResult&&) {
                std::lock_guard g(lock);
                seen.insert(threadNice());
            });
            ::close(rootFd);
            EXPECT_EQ(seen, std::set<int>{starter + 6}) << "starter at " << starter;
            EXPECT_EQ(threadNice(), starter);

            // The whole scan too: its result is its own, the caller's priority is left as it was.
            ScanState again;
            const RawScan scan = measure(t.root(), {}, {}, again);
            EXPECT_GT(scan.total, 0);
            EXPECT_EQ(again.snapshot().done, 18);
            EXPECT_EQ(threadNice(), starter);
        });
    }
}

} // namespace nookly
