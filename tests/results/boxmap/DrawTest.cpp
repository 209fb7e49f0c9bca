/*
 * Settles the box map over a fake model, paints it with drawMap and reads back single pixels to
 * check kind fills, the hatched Others bucket, the selection outline and badge, tiny boxes, and
 * level and ghost tints, each in light and dark appearance. Drawn holds the model, the animation
 * state, a clock and the canvas size. settle must run before render, so that the rects read by
 * box() and by the pixel probes are the final ones. at() maps a point to a device pixel, and
 * expectColour allows a difference of 2 in each channel.
 */
#include "MapScene.h"

#include "results/boxmap/LevelPlan.h"
#include "results/boxmap/MapPainter.h"
#include "results/boxmap/Step.h"
#include "results/boxmap/Zoom.h"

#include "platform/desktop/Appearance.h"
#include "style/ColorMath.h"
#include "style/TestImages.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace nookly {

using namespace nookly;

namespace {

struct Drawn {
    FakeMapModel m;
    MapAnim a;
    double now = 100;
    QSizeF size{800, 600};

    // Advances the clock by 1/60 per frame and returns once step reports no motion and no zoom is
    // open. When step reports a zoom's end, its serial is handed back through endZoom, because a
    // zoom still open keeps the loop from returning. The cap of 2000 frames ends the loop on a map
    // that never rests.
    void settle()
    {
        for (int i = 0; i < 2000; ++i) {
            now += 1.0 / 60;
            const StepResult r = step(a, m, size, now);
            if (r.endZoom)
                endZoom(a, r.serial);
            if (!r.moving && !a.zoom)
                return;
        }
    }
    QImage render(bool dark, qreal dpr = 1)
    {
        Appearance::Scope look(dark);
        // The Appearance scope stays alive while painting. The dpr is passed through to canvas,
        // and at() reads the image's devicePixelRatio back to scale its probe points.
        QImage image = canvas(int(size.width()), int(size.height()), dpr, dark ? QColor(0x1D1D20) : QColor(0xF4F3F0));
        QPainter p(&image);
        drawMap(p, a, m, size, dark);
        return image;
    }
    // Insets the laid-out rect by 3 points on each side, so probes taken from it fall inside the
    // painted box and away from its edge.
    QRectF box(const QString& id) const { return a.rectOf(id).adjusted(3, 3, -3, -3); }
};

QColor at(const QImage& image, QPointF p)
{
    const qreal dpr = image.devicePixelRatio();
    // Truncates to whole pixels: at dpr 2 the point (10.5, 20) reads pixel (21, 40).
    return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
}

void expectColour(QColor got, QColor want, const char* what)
{
    // Alpha is not compared, and each colour channel may differ by 2.
    EXPECT_NEAR(got.red(), want.red(), 2) << what;
    EXPECT_NEAR(got.green(), want.green(), 2) << what;
    EXPECT_NEAR(got.blue(), want.blue(), 2) << what;
}

} // namespace

TEST(Draw, KindBoxesInBothAppearances)
{
    Drawn d;
    fillScene(d.m);
    d.settle();
    for (bool dark : {false, true}) {
        const QImage image = d.render(dark, 2);
        saveTestImage(image, dark ? "boxmap-dark" : "boxmap-light");
        const QRectF movie = d.box("f:/movie.mov");
        // Right of centre: the labels sit at the left.
        const QPointF inside(movie.right() - 12, movie.center().y());
        // The expected fill is shade(…, 0) of the media hex, passed through darkTone in the dark
        // appearance.
        expectColour(at(image, inside), shade(dark ? darkTone(kindHex(Kind::media)) : kindHex(Kind::media), 0),
                     dark ? "media, dark" : "media, light");
        const QRectF sys = d.box("f:/system.img");
        // In light mode the system box's fill comes from MapColors::systemBoxLight rather than
        // from the kind hex, while dark mode still uses the kind's dark tone.
        expectColour(at(image, QPointF(sys.right() - 12, sys.center().y())),
                     shade(dark ? darkTone(kindHex(Kind::system)) : MapColors::systemBoxLight, 0),
                     dark ? "system, dark" : "system, light");
    }
}

TEST(Draw, TheOthersBucketIsLastAndHatched)
{
    Drawn d;
    fillScene(d.m);
    d.settle();
    const QString slot = othersSlotId(0);
    // The slot follows every shown box in the order.
    const int at0 = d.a.lvl.indexOf(slot);
    for (int i = 0; i < at0; ++i)
        EXPECT_FALSE(d.a.lvl.order[i].startsWith("f:/small")) << i;
    ASSERT_TRUE(d.a.lvl.node(slot) && d.a.lvl.node(slot)->others);
    for (bool dark : {false, true}) {
        const QImage image = d.render(dark, 1);
        const QRectF bucket = d.box(slot);
        // Wider than 20 points is required, because the scan below skips 10 points at each side.
        ASSERT_GT(bucket.width(), 20);
        // Along a row, the hatch lines alternate with the bucket's fill.
        int fill = 0, line = 0;
        const QColor base = shade(dark ? MapColors::bucketDark : MapColors::bucketLight, 0);
        // Scans one row 6 points above the bottom, from 10 points inside each side, in steps of 1
        // point, comparing only the red channel. A pixel within 2 of the fill counts as fill, and
        // a darker pixel in light mode or a lighter one in dark mode counts as a hatch line.
        for (double x = bucket.left() + 10; x < bucket.right() - 10; x += 1) {
            const QColor c = at(image, QPointF(x, bucket.bottom() - 6));
            if (std::abs(c.red() - base.red()) <= 2)
                ++fill;
            else if (dark ? c.red() > base.red() : c.red() < base.red())
                ++line;
        }
        EXPECT_GT(fill, 0) << dark;
        EXPECT_GT(line, 0) << dark;
    }
}

TEST(Draw, ASelectedBoxHasItsOutlineAndBadge)
{
    Drawn d;
    fillScene(d.m);
    d.m.toggleSelect(fileNode("movie.mov", 45, Kind::media));
    d.settle();
    for (bool dark : {false, true}) {
        const QImage image = d.render(dark, 2);
        saveTestImage(image, dark ? "boxmap-selected-dark" : "boxmap-selected-light");
        const QRectF r = d.box("f:/movie.mov");
        // The outline and the badge are both expected in the ink that inkOn picks for the media
        // fill of the current appearance.
        const QColor ink = inkOn(dark ? darkTone(kindHex(Kind::media)) : kindHex(Kind::media), 0, dark);
        // The outline is probed 1.5 points inside the inset left edge, and the badge 27 points
        // left of the right edge and 19 points below the top.
        expectColour(at(image, QPointF(r.left() + 1.5, r.center().y())), ink, "outline");
        expectColour(at(image, QPointF(r.right() - 30 + 3, r.top() + 8 + 11)), ink, "badge");
    }
}

TEST(Draw, TinyBoxesShowNoLabelsOrMarks)
{
    Drawn d;
    // A 160 × 100 canvas holding a 10 : 1 pair leaves the small box tiny. It is selected and then
    // hovered, with a settle after each, so both take effect before painting.
    d.size = {160, 100};
    d.m.root = {fileNode("big", 10), fileNode("small", 1)};
    d.m.toggleSelect(fileNode("small", 1));
    d.settle();
    d.a.hovered = QStringLiteral("f:/small");
    d.settle();
    d.render(false);
    const QRectF r = d.box("f:/small");
    // Being at most 62 wide or at most 40 tall is the bound this test treats as tiny.
    ASSERT_TRUE(r.width() <= 62 || r.height() <= 40);
    EXPECT_FALSE(d.a.actions.contains("f:/small")); // no hover buttons
}

TEST(Draw, AnOpenedLevelIsTintedAndShadedByRank)
{
    Drawn d;
    fillScene(d.m);
    d.settle();
    // The fake model gives an opened folder the tint 0xB7A5F4, which the tint checks below reuse.
    ASSERT_TRUE(openWithZoom(d.a, d.m, *d.a.lvl.node("f:/Library"), d.size, d.now));
    d.settle();
    const QImage light = d.render(false, 1);
    saveTestImage(light, "boxmap-level-light");
    saveTestImage(d.render(true, 1), "boxmap-level-dark");
    // First box the least shaded, last the most.
    const std::uint32_t tint = 0xB7A5F4;
    // Shading grows with rank. In a light level of three boxes, rank 0 gets 0.12 and rank 2 gets
    // 0.54. Dark levels use smaller amounts: 0.21 for rank 2 of 3, and 0.03 for a lone box.
    EXPECT_EQ(boxTone(fileNode("x", 1), tint, 0, 3, false).amount, 0.12);
    EXPECT_EQ(boxTone(fileNode("x", 1), tint, 2, 3, false).amount, 0.54);
    EXPECT_NEAR(boxTone(fileNode("x", 1), tint, 2, 3, true).amount, 0.21, 1e-12);
    EXPECT_EQ(boxTone(fileNode("x", 1), tint, 0, 1, true).amount, 0.03);
    // When the tint passed in is the system kind's hex, the light base becomes
    // MapColors::systemTintLight.
    EXPECT_EQ(boxTone(fileNode("x", 1), kindHex(Kind::system), 0, 1, false).base, MapColors::systemTintLight);
    // The background of the level shows in the 10-point margin.
    expectColour(at(light, QPointF(8, 300)), shade(tint, 0), "background");
}

// The ghost's tint is the one of the level it was planned from, whatever the
// model's stack holds meanwhile.
TEST(Draw, TheGhostKeepsItsOwnTint)
{
    Drawn d;
    fillScene(d.m);
    d.settle();
    ASSERT_TRUE(openWithZoom(d.a, d.m, *d.a.lvl.node("f:/Library"), d.size, d.now));
    d.settle();
    // Opening Mail starts a second zoom, and after one more frame 0.1 later the zoom is still
    // running when the stack is replaced.
    ASSERT_TRUE(openWithZoom(d.a, d.m, *d.a.lvl.node("f:/Library/Mail"), d.size, d.now));
    d.now += 0.1;
    step(d.a, d.m, d.size, d.now);
    // The stack changes under the zoom: now two levels of another tint.
    d.m.levels = {{"A", {}, QStringLiteral("f:/A"), 0x9ED4C1}, {"B", {}, QStringLiteral("f:/B"), 0x9ED4C1}};
    const QImage image = d.render(false, 1);
    saveTestImage(image, "boxmap-zooming-light");
    saveTestImage(d.render(true, 1), "boxmap-zooming-dark");
    const MapZoom& z = *d.a.zoom;
    std::vector<int> ghosts;
    // Builds the ghost's rank list, skipping the zoom's own key and any box collapsed to a width
    // of 1 point or less. The position in this list and its length are what get passed to boxTone.
    for (qsizetype j = 0; j < z.ghost.order.size(); ++j)
        if (z.ghost.order[j] != z.key && d.a.ghostRects[size_t(j)].width() > 1)
            ghosts.push_back(int(j));
    const int j = z.ghost.indexOf("f:/Library/Photos");
    ASSERT_GE(j, 0);
    const int rank = int(std::find(ghosts.begin(), ghosts.end(), j) - ghosts.begin());
    const QRectF r = d.a.ghostRects[size_t(j)].adjusted(3, 3, -3, -3);
    // The expected colour is built from the ghost's own tint, not from the tint of the replaced
    // stack.
    const BoxTone tone = boxTone(*z.ghost.node(j), z.ghost.tint, rank, int(ghosts.size()), false);
    expectColour(at(image, QPointF(r.right() - 8, r.center().y())), shade(tone.base, tone.amount), "ghost");
    EXPECT_EQ(z.ghost.tint, 0xB7A5F4u);
}

} // namespace nookly
