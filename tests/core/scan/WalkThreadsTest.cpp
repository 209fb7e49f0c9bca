#include "core/scan/WalkThreads.h"

#include <gtest/gtest.h>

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

} // namespace nookly
