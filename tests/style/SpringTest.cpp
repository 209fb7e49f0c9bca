/*
 * Tests the spring motion and the shared frame clock that drives animated values. SpringMotion is
 * sampled at chosen times to check three things: a critically damped approach without overshoot,
 * unbroken position and velocity across a retarget, and overshoot with less damping. Animated
 * values are then stepped through a ManualClock to check that the frame clock runs only while one
 * is moving and stops once it settles or is destroyed.
 */
#include "ManualClock.h"
#include "platform/desktop/Animated.h"
#include "platform/state/Spring.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nookly {

TEST(Spring, CriticallyDampedSettlesWithoutOvershoot)
{
    for (const double response : {0.1, 0.15, 0.32, 0.5, 0.6}) {
        // Distances cover both signs, a tiny move and large ones, since the checks compare
        // magnitudes.
        for (const double distance : {-200.0, -1.0, 0.06, 46.0}) {
            SpringMotion m(0);
            m.retarget(distance, Spring{response, 1.0}, 0);
            double last = 0;
            // Samples 240 times a second up to three responses; the 1e-12 slack allows for
            // rounding at the target.
            for (double t = 0; t <= 3 * response; t += 1.0 / 240) {
                const double v = m.value(t);
                // Moves monotonically toward the target and never passes it.
                EXPECT_LE(std::abs(v), std::abs(distance) + 1e-12) << response << " " << distance << " " << t;
                EXPECT_GE(std::abs(v) + 1e-12, std::abs(last)) << response << " " << distance << " " << t;
                last = v;
            }
            // Most of the way there within its response, settled within twice that.
            EXPECT_GT(std::abs(m.value(response)), 0.95 * std::abs(distance)) << response;
            EXPECT_TRUE(m.settled(2 * response)) << response << " " << distance;
            // Once settled, the value is the target exactly, not just near it.
            EXPECT_EQ(m.value(2 * response), distance);
        }
    }
}

TEST(Spring, RetargetingMidFlightKeepsPositionAndVelocity)
{
    SpringMotion m(0);
    m.retarget(100, Spring{0.32, 1.0}, 0);
    const double t = 0.08;
    const double position = m.value(t);
    const double velocity = m.velocity(t);
    ASSERT_GT(velocity, 0);
    m.retarget(-50, Spring{0.32, 1.0}, t);
    EXPECT_DOUBLE_EQ(m.value(t), position);
    EXPECT_DOUBLE_EQ(m.velocity(t), velocity);
    // Still heading the old way for a moment, then turns for the new target.
    EXPECT_GT(m.value(t + 0.01), position);
    EXPECT_TRUE(m.settled(t + 1.0));
    EXPECT_EQ(m.value(t + 1.0), -50);
}

TEST(Spring, LessDampingBouncesPastTheTarget)
{
    SpringMotion m(0);
    // With damping 0.5, the peak over the first second, sampled every 5 ms, exceeds the target of
    // 1 by more than 5%.
    m.retarget(1, Spring{0.4, 0.5}, 0);
    double peak = 0;
    for (double t = 0; t < 1; t += 0.005)
        peak = std::max(peak, m.value(t));
    EXPECT_GT(peak, 1.05);
}

TEST(FrameClock, RunsOnlyWhileSomethingMoves)
{
    ManualClock clock;
    FrameClock& frames = FrameClock::shared();
    ASSERT_FALSE(frames.running());

    int repaints = 0;
    Animated a(0, [&] { ++repaints; });
    a.set(10, Transaction{}); // not animated: snaps, no frames
    EXPECT_EQ(a.value(), 10);
    EXPECT_FALSE(frames.running());

    a.set(20, Transaction{Spring{0.2, 1}});
    EXPECT_TRUE(frames.running());
    EXPECT_EQ(a.value(), 10);
    clock.advance(0.1);
    EXPECT_GT(a.value(), 10);
    EXPECT_LT(a.value(), 20);
    clock.advance(0.5);
    EXPECT_EQ(a.value(), 20);
    EXPECT_FALSE(a.moving());
    EXPECT_FALSE(frames.running());
    // No subscriber stays once the motion has settled.
    EXPECT_EQ(frames.subscribers(), 0);
    EXPECT_GT(repaints, 10);
}

TEST(FrameClock, AValueDestroyedMidFlightLeavesTheClock)
{
    ManualClock clock;
    {
        Animated a(0);
        a.animate(1, Spring{0.5, 1});
        EXPECT_TRUE(FrameClock::shared().running());
    }
    EXPECT_FALSE(FrameClock::shared().running());
    clock.advance(0.1);
}

} // namespace nookly
