/*
 * Checks the live map's animation against closed-form easing. Each step moves a group's value
 * toward its new size, and moves the fill and grey factor likewise. The grey of each key moves
 * from a base that depends on dark or light toward an aim. The first step counts as one 0.016 s
 * frame and later gaps are clamped to 0.05 s, so the expected numbers use those dt values.
 */
#include "app/livemap/LiveAnim.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nookly;

namespace {

// Builds the sizes a step aims at, with one add per pair in list order.
GroupSizes sizesOf(std::initializer_list<std::pair<const char*, qint64>> list)
{
    GroupSizes sizes;
    for (const auto& [key, bytes] : list)
        sizes.add(QString::fromUtf8(key), bytes);
    return sizes;
}

// The share of the remaining gap a value closes in dt seconds at rate 4.5. For dt = 0.016 it is 1
// - e^-0.072 ≈ 0.069.
double ease(double dt)
{
    return 1 - std::exp(-4.5 * dt);
}

} // namespace

TEST(LiveAnim, FirstStepIsOneFrameAndGapsAreClamped)
{
    LiveAnim anim;
    // No earlier step, so one frame counts: the value becomes 1000 × 0.069 ≈ 69.5, and the fill
    // becomes 0.5 × the same factor.
    anim.step(sizesOf({{"/a", 1000}}), 0.5, 10.0);
    EXPECT_NEAR(anim.value("/a"), 1000 * ease(0.016), 1e-9);
    EXPECT_NEAR(anim.shown("/a"), ease(0.016), 1e-12);
    EXPECT_NEAR(anim.fill(), 0.5 * ease(0.016), 1e-12);
    EXPECT_NEAR(anim.greyFactor(), 1 - std::exp(-3 * 0.016), 1e-12);

    // One second later: the step is only 0.05 s.
    const double v = anim.value("/a");
    anim.step(sizesOf({{"/a", 1000}}), 0.5, 11.0);
    EXPECT_NEAR(anim.value("/a"), v + ease(0.05) * (1000 - v), 1e-9);
    EXPECT_NEAR(anim.greyFactor(), 1 - std::exp(-3 * 0.05), 1e-12);
}

TEST(LiveAnim, AGroupThatLeavesShrinksButStaysShown)
{
    LiveAnim anim;
    double t = 0;
    // Two seconds of 60 Hz frames bring both groups close to their sizes before /b drops out.
    for (int i = 0; i < 120; ++i)
        anim.step(sizesOf({{"/a", 1000}, {"/b", 500}}), 1, t += 1.0 / 60);
    const double shown = anim.shown("/b");
    const double v = anim.value("/b");
    // /b is absent, so its value eases toward 0, while shown keeps its earlier level.
    anim.step(sizesOf({{"/a", 1000}}), 1, t += 1.0 / 60);
    EXPECT_NEAR(anim.value("/b"), v * (1 - ease(1.0 / 60)), 1e-9);
    EXPECT_EQ(anim.shown("/b"), shown);
}

TEST(LiveAnim, GreyStartsAtTheBaseAndSettlesOnTheAim)
{
    struct Case {
        bool dark;
        double k, g, aim;
    };
    const Case cases[] = {
        {true, 1, 1, 190},  {false, 1, 1, 136}, // the largest group, fully shown
        {true, 0, 1, 110},  {false, 0, 1, 206}, // a tiny one
        {true, 1, 0, 64},   {false, 1, 0, 236}, // not faded in yet: the base
    };
    for (const Case& c : cases) {
        LiveAnim anim;
        EXPECT_FALSE(anim.greyOf("/a"));
        // The first call moves one smoothing factor (0.05 before any step)
        // from the base toward the aim.
        const double base = LiveAnim::baseGrey(c.dark);
        EXPECT_NEAR(anim.grey("/a", c.k, c.g, c.dark), base + (c.aim - base) * 0.05, 1e-9);
        double t = 0;
        double level = 0;
        // Ten seconds at 60 Hz with no sizes give the grey time to reach its aim within 1e-3.
        for (int i = 0; i < 600; ++i) {
            anim.step({}, 0, t += 1.0 / 60);
            level = anim.grey("/a", c.k, c.g, c.dark);
        }
        EXPECT_NEAR(level, c.aim, 1e-3) << c.dark << c.k << c.g;
        EXPECT_NEAR(*anim.greyOf("/a"), level, 1e-12);
    }
}

TEST(LiveAnim, BiggerBoxesAreDarkerInLightAndLighterInDark)
{
    LiveAnim anim;
    for (int i = 0; i < 300; ++i) {
        anim.step({}, 0, i / 60.0);
        anim.grey("/big-l", 1, 1, false);
        anim.grey("/small-l", 0.2, 1, false);
        anim.grey("/big-d", 1, 1, true);
        anim.grey("/small-d", 0.2, 1, true);
    }
    EXPECT_LT(*anim.greyOf("/big-l"), *anim.greyOf("/small-l"));
    EXPECT_GT(*anim.greyOf("/big-d"), *anim.greyOf("/small-d"));
}
