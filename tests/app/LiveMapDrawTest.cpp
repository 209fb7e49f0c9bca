#include "app/livemap/LiveMapFrame.h"
#include "style/Color.h"
#include "style/TestImages.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

constexpr int W = 640, H = 400;

struct Frames {
    LiveMapState state;
    FoundList found;
    ExpectedGroups expected;
    double fraction = 0;
    qint64 target = 0;
    double now = 100;
    bool dark = false;

    // Draws `count` frames `dt` apart (0.05 s is the longest step the
    // animation takes); returns the last.
    QImage draw(int count = 1, double dt = 1.0 / 60)
    {
        QImage image = canvas(W, H, 1);
        for (int i = 0; i < count; ++i) {
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawLiveMapFrame(painter, QSizeF(W, H), {&found, fraction, target, &expected}, state, now, dark);
            now += dt;
        }
        return image;
    }
};

bool inked(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 0;
}

// Whether a run of pixels along a row holds both hatch lines and gaps.
bool hatchedRow(const QImage& image, int y, int from, int to)
{
    int on = 0, off = 0;
    for (int x = from; x < to; ++x)
        (inked(image, x, y) ? on : off)++;
    return on > 0 && off > 0;
}

} // namespace

TEST(LiveMapDrawing, NothingFoundDrawsOnlyTheHatchedRest)
{
    Frames frames;
    const QImage image = frames.draw();
    // The outline runs 2 points in from every edge; nothing outside it.
    EXPECT_FALSE(inked(image, 0, H / 2));
    EXPECT_FALSE(inked(image, W - 1, H / 2));
    EXPECT_FALSE(inked(image, W / 2, 0));
    EXPECT_TRUE(inked(image, 2, H / 2));
    EXPECT_TRUE(inked(image, W - 3, H / 2));
    EXPECT_TRUE(hatchedRow(image, H / 2, 20, 60));
    EXPECT_TRUE(hatchedRow(image, H / 2, W - 60, W - 20));
}

TEST(LiveMapDrawing, RowModeBeforeAnythingIsFoundDrawsOnlyTheRest)
{
    Frames frames;
    frames.expected = {{"/home/me/big", 800}, {"/usr/lib", 200}};
    frames.target = 1000;
    frames.fraction = 0.3;
    const QImage image = frames.draw(10);
    ASSERT_TRUE(frames.state.rows);
    EXPECT_TRUE(inked(image, 2, H / 2)); // the rest's outline starts at x = 2
    EXPECT_TRUE(hatchedRow(image, H / 2, 10, 50));
}

TEST(LiveMapDrawing, ColumnBoxesTakeTheirGreyAndTheRestFollows)
{
    for (bool dark : {false, true}) {
        Frames frames;
        frames.dark = dark;
        frames.found = {{"/home/me/projects/a", 600}, {"/home/me/music/b", 300}};
        // Each group's box would be too wide for one column: two columns.
        frames.target = 1000;
        frames.fraction = 0.5;
        const QImage image = frames.draw(200, 0.05); // ten seconds: settled
        ASSERT_EQ(frames.state.plan.columns().size(), 2u);

        // Half the width is filled: the first column is 320 × 600 / 900 wide.
        const double u = 320;
        const double cw = u * 600 / 900;
        const QColor big = image.pixelColor(int(cw / 2), H / 2);
        // The largest group, fully shown: 136 in light, 190 in dark.
        const int level = dark ? 190 : 136;
        EXPECT_NEAR(big.red(), level, 1);
        EXPECT_NEAR(big.green(), level, 1);
        EXPECT_NEAR(big.blue(), level + 4, 1);
        EXPECT_EQ(big.alpha(), 255);
        // The smaller one: k = √0.5.
        const QColor second = image.pixelColor(int(cw + (u - cw) / 2), H / 2);
        const double k = std::sqrt(0.5);
        EXPECT_NEAR(second.red(), dark ? 64 + 80 * k + 46 : 236 - 70 * k - 30, 1);
        // Between the boxes: a 4-point gap.
        EXPECT_FALSE(inked(image, int(cw), H / 2));
        // To the right of the boxes, the rest.
        EXPECT_TRUE(hatchedRow(image, H / 2, int(u) + 20, W - 20));
        saveTestImage(image, dark ? QStringLiteral("livemap-columns-dark") : QStringLiteral("livemap-columns-light"));
    }
}

TEST(LiveMapDrawing, BoxesTakeAtLeastEightPointsAndNeverMoreThanTheWidth)
{
    Frames frames;
    frames.found = {{"/a", 100}};
    frames.fraction = 0;
    frames.target = 1000;
    frames.draw(30);
    // At fraction 0 the boxes still take 8 points: the rest starts at 10.
    QImage image = frames.draw();
    EXPECT_TRUE(qAlpha(image.pixel(5, H / 2)) == 255); // the box (2..6)
    EXPECT_TRUE(inked(image, 10, H / 2));              // the rest's outline

    frames.fraction = 2; // past the end: clamped to W
    image = frames.draw(200, 0.05);
    EXPECT_EQ(qAlpha(image.pixel(W - 4, H / 2)), 255);
}

TEST(LiveMapDrawing, ARowPlanIsMadeOnceAndKeptWhenTheSizeChanges)
{
    Frames frames;
    frames.expected = {{"/a", 600}, {"/b", 400}};
    frames.target = 1000;
    frames.found = {{"/a/x", 300}};
    frames.fraction = 0.5;
    frames.draw();
    const auto rows = frames.state.rows->rows();
    QImage image = canvas(200, 900, 1);
    QPainter painter(&image);
    drawLiveMapFrame(painter, QSizeF(200, 900), {&frames.found, 0.5, 1000, &frames.expected}, frames.state, 200,
                     false);
    EXPECT_EQ(frames.state.rows->rows(), rows);
}

TEST(LiveMapDrawing, RowModeFillsThePlannedPlaces)
{
    for (bool dark : {false, true}) {
        Frames frames;
        frames.dark = dark;
        frames.expected = {{"/home/me/a", 500}, {"/home/me/b", 300}, {"/usr/lib", 150}, {"/opt/x", 50}};
        frames.target = 1000;
        frames.found = {{"/home/me/a/1", 400}, {"/home/me/b/2", 200}, {"/usr/lib/x", 100}, {"/var/log", 40}};
        frames.fraction = 0.74;
        const QImage image = frames.draw(200, 0.05);
        // The largest planned group holds the top-left corner, drawn solid.
        EXPECT_EQ(qAlpha(image.pixel(20, 20)), 255);
        saveTestImage(image, dark ? QStringLiteral("livemap-rows-dark") : QStringLiteral("livemap-rows-light"));
    }
}
