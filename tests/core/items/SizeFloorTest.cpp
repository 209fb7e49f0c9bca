/*
 * Pins floorGB, the size floor in GB for a 0–100 position; the points checked fit
 * 0.02·10^(0.034·v), so 50 gives 0.02·10^1.7 ≈ 1.002, and the floor must rise at every quarter
 * step from -1 on.
 */
#include "core/items/SizeFloor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nookly {

TEST(SizeFloor, LogarithmicFloorFromPosition)
{
    EXPECT_EQ(floorGB(0), 0.02);
    EXPECT_NEAR(floorGB(50), 0.02 * std::pow(10, 1.7), 1e-12);
    EXPECT_NEAR(floorGB(50), 1.002, 0.001);
    EXPECT_NEAR(floorGB(100), 50.24, 0.01);
    EXPECT_NEAR(floorGB(49.97), 1.0, 0.001);
    EXPECT_NEAR(floorGB(79.38), 10.0, 0.01);
    double last = floorGB(-1);
    for (double v = 0; v <= 100; v += 0.25) {
        EXPECT_GT(floorGB(v), last) << v;
        last = floorGB(v);
    }
}

} // namespace nookly
