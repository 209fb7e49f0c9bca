#include "core/system/ThreadPriority.h"

#include <gtest/gtest.h>

#include <thread>

namespace nookly {

// Each case runs on a thread of its own, so that the test runner's thread keeps its priority.
TEST(ThreadPriority, LowersTheCallingThreadOnlyAndNeverRaisesIt)
{
    struct Case {
        int from, to, expected;
    };
    const Case cases[] = {
        {0, 10, 10},  {0, 0, 0},    {3, 19, 19},
        {0, 40, 19},  // past the lowest priority: the lowest
        {15, 5, 15},  // a raise is never asked for, even where rights would allow it
        {19, 10, 19},
    };
    const int runner = threadNice();
    for (const Case& c : cases) {
        int got = -100, sibling = -100;
        bool lowered = false;
        std::thread([&] {
            ASSERT_TRUE(lowerThreadPriority(c.from));
            ASSERT_EQ(threadNice(), c.from);
            lowered = lowerThreadPriority(c.to);
            got = threadNice();
            // A thread started afterwards inherits the niceness, and lowering it leaves its starter alone.
            std::thread([&] {
                lowerThreadPriority(c.expected + 1);
                sibling = threadNice();
            }).join();
            EXPECT_EQ(threadNice(), got);
        }).join();
        EXPECT_TRUE(lowered) << c.from << " to " << c.to;
        EXPECT_EQ(got, c.expected) << c.from << " to " << c.to;
        EXPECT_EQ(sibling, std::min(c.expected + 1, lowestPriorityNice)) << c.from << " to " << c.to;
    }
    EXPECT_EQ(threadNice(), runner);
}

} // namespace nookly
