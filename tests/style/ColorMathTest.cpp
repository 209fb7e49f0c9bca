#include "style/ColorMath.h"
#include "style/KindStyle.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace nookly {

namespace {

constexpr double kEps = 1.0 / 65535; // QColor keeps 16 bits per channel

void expectComponents(const QColor& c, double r, double g, double b)
{
    EXPECT_NEAR(c.redF(), r, kEps);
    EXPECT_NEAR(c.greenF(), g, kEps);
    EXPECT_NEAR(c.blueF(), b, kEps);
    EXPECT_EQ(c.alphaF(), 1.0f);
}

} // namespace

TEST(Shade, ZeroLeavesTheColourAndTheEndsAreWhiteAndBlack)
{
    for (std::uint32_t v : {0x000000u, 0x808080u, 0xFF9257u, 0x4A4A50u, 0xFFFFFFu}) {
        SCOPED_TRACE(v);
        const QColor same = shade(v, 0);
        expectComponents(same, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0);
        expectComponents(shade(v, 1), 1, 1, 1);
        expectComponents(shade(v, -1), 0, 0, 0);
    }
}

TEST(Shade, MovesEachChannelTowardWhiteOrBlack)
{
    const double half = 128 / 255.0;
    expectComponents(shade(0x808080, 0.5), 0.5 + 0.5 * half, 0.5 + 0.5 * half, 0.5 + 0.5 * half);
    expectComponents(shade(0x808080, -0.25), 0.75 * half, 0.75 * half, 0.75 * half);
    // Higher bits are not part of the colour.
    EXPECT_EQ(shade(0xAB808080, 0.5), shade(0x808080, 0.5));
}

TEST(InkOn, PicksDarkOrLightInkByLuminanceAndAppearance)
{
    const QColor darkInk(0x11, 0x11, 0x13);
    const QColor lightInk(0xF4, 0xF3, 0xF0);
    EXPECT_EQ(inkOn(0xFFFFFF, 0, false), darkInk);
    EXPECT_EQ(inkOn(0x000000, 0, true), lightInk);
    // 0x959595 has a luminance of about 0.30: dark text on a light-appearance tile,
    // light text on a dark-appearance one.
    EXPECT_NEAR(luminance(0x959595, 0), 0.30, 0.01);
    EXPECT_EQ(inkOn(0x959595, 0, false), darkInk);
    EXPECT_EQ(inkOn(0x959595, 0, true), lightInk);
    // Shading brightens the tile before the test.
    EXPECT_EQ(inkOn(0x000000, 0.9, true), darkInk);
}

TEST(Luminance, UsesTheSrgbCurveAndBt709Weights)
{
    EXPECT_DOUBLE_EQ(luminance(0xFFFFFF, 0), 1.0);
    EXPECT_DOUBLE_EQ(luminance(0x000000, 0), 0.0);
    EXPECT_NEAR(luminance(0xFF0000, 0), 0.2126, 1e-12);
    EXPECT_NEAR(luminance(0x00FF00, 0), 0.7152, 1e-12);
    EXPECT_NEAR(luminance(0x0000FF, 0), 0.0722, 1e-12);
    // 10/255 = 0.0392 lies below the 0.04045 threshold: the linear segment.
    EXPECT_NEAR(luminance(0x0A0A0A, 0), 10 / 255.0 / 12.92, 1e-12);
}

TEST(DarkTone, KindColoursGiveTheirDarkColour)
{
    for (Kind k : allKinds)
        EXPECT_EQ(darkTone(kindHex(k)), darkHex(k)) << kindId(k).toStdString();
    EXPECT_EQ(darkTone(0xF3CF70), 0xCCB391u);
}

TEST(DarkTone, DerivesOtherTonesInHsb)
{
    struct Case {
        std::uint32_t in, out;
    } cases[] = {
        {0x808080, 0x5C5C5C}, // greys: saturation kept (0), brightness 0.36
        {0xFFFFFF, 0x5C5C5C},
        {0x000000, 0x5C5C5C},
        {0x1F1E1D, 0x5C5956}, // near-grey (s 0.065): its hue and saturation stay
        {0xFF9257, 0x865033}, // orange: saturation capped at 0.62, a little brighter
        {0xFF0000, 0x803030}, // red: far from orange-yellow, brightness 0.5
        {0xFFB700, 0xB29344}, // hue 0.1196: next to the brightest hue, b ≈ 0.7
        {0x2F6FE0, 0x304D80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(darkTone(c.in), c.out) << std::hex << c.in;
        EXPECT_EQ(darkTone(c.in), c.out) << "again " << std::hex << c.in; // from the cache
    }
}

TEST(DarkTone, ReadsOnlyTheLow24Bits)
{
    // Bits above the colour neither defeat the kind shortcut nor split the cache.
    EXPECT_EQ(darkTone(0xFF000000 | kindHex(Kind::apps)), darkHex(Kind::apps));
    EXPECT_EQ(darkTone(0x01FF9257), 0x865033u);
    EXPECT_EQ(darkTone(0x01FF9257), darkTone(0xFF9257));
}

TEST(DarkTone, IsSafeFromManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<std::vector<std::uint32_t>> results(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &results] {
            for (std::uint32_t v = 0; v < 2000; ++v)
                results[size_t(t)].push_back(darkTone(0x400000 + v * 97));
        });
    for (auto& th : threads)
        th.join();
    for (int t = 1; t < 8; ++t)
        EXPECT_EQ(results[size_t(t)], results[0]);
}

TEST(MixHex, MixesPerChannelRoundingHalvesUpAndClamping)
{
    struct Case {
        std::uint32_t a, b;
        double t;
        std::uint32_t out;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0.5, 0x808080}, // 127.5 goes to 128
        {0x000000, 0xFFFFFF, 2, 0xFFFFFF},
        {0x000000, 0xFFFFFF, -1, 0x000000},
        {0x102030, 0x403020, 0, 0x102030},
        {0x102030, 0x403020, 1, 0x403020},
        {0xFF0000, 0x00FF00, 0.25, 0xBF4000}, // 191.25 and 63.75
        {0x000000, 0xFFFFFF, std::nan(""), 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixHex(c.a, c.b, c.t), c.out) << std::hex << c.a << " " << c.b << " " << c.t;
}

} // namespace nookly
