#include "ArcTestNodes.h"

#include "results/arc/ArcGeometry.h"
#include "results/arc/Hash.h"
#include "results/arc/HitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace nookly;
using namespace nookly::test;

namespace {

constexpr double pi = std::numbers::pi;

ArcBlock shown(const Node& node, double W = 96, double L = 260, double H = 80)
{
    ArcBlock b;
    b.node = node;
    b.w = 1;
    b.W = W;
    b.L = L;
    b.H = H;
    return b;
}

double jitter(const Node& n)
{
    return double(hashOf(n.id) % 100 - 50) / 1000;
}

} // namespace

TEST(Footprint, TwentyFourPointsFourSquarishCorners)
{
    const auto pts = footprint(100, 50); // r = min(10, 20, 7) = 7
    ASSERT_EQ(pts.size(), 24u);
    const double k = std::pow(std::cos(pi / 10), 0.7) * 7;
    const double m = std::pow(std::sin(pi / 10), 0.7) * 7;
    struct Case {
        int index;
        QPointF p;
    } cases[] = {
        {0, {100, 18}},             // first arc starts on the outer edge
        {1, {93 + k, 18 + m}},      // squarer than a circle: exponent 0.7
        {5, {93, 25}},
        {6, {7, 25}},               // second arc starts on the +v edge
        {12, {0, -18}},             // third on the inner edge
        {18, {93, -25}},            // fourth on the −v edge
        {22, {93 + k, -18 - m}},
        {23, {100, -18}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(pts[size_t(c.index)].x(), c.p.x(), 1e-9) << c.index;
        EXPECT_NEAR(pts[size_t(c.index)].y(), c.p.y(), 1e-9) << c.index;
    }
    // A block at presence 0 is 0.1 wide: the radius shrinks with it.
    const auto thin = footprint(143, 0.1);
    for (QPointF p : thin)
        EXPECT_LE(std::abs(p.y()), 0.05 + 1e-12);
}

TEST(ConvexHull, DropsCollinearAndRepeatedPoints)
{
    struct Case {
        QPolygonF in;
        QPolygonF out;
    } cases[] = {
        {{{1, 1}, {0, 0}, {0, 1}, {1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{{0, 1}, {1, 0}, {0, 0}, {1, 1}, {0.5, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{{2, 2}, {0, 0}, {1, 1}}, {{0, 0}, {2, 2}}},
        {{{3, 3}, {3, 3}, {3, 3}}, {{3, 3}}},
        {{{5, 1}}, {{5, 1}}},
        {{{5, 1}, {2, 7}}, {{2, 7}, {5, 1}}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convexHull(c.in), c.out);
}

TEST(RingLayout, OneBlockTakesTheWholeGap)
{
    const Node n = folder(QStringLiteral("a"), 1);
    QList<ArcBlock> blocks{shown(n)};
    std::optional<double> exitEnd;
    layoutRing(blocks, exitEnd, false);
    const double span = (96 + 6 + 60) / 222.0;
    EXPECT_NEAR(span, 0.7297, 1e-4);
    EXPECT_NEAR(blocks[0].th, Ring::start + span / 2 + jitter(n), 1e-12);
    EXPECT_FALSE(exitEnd);
}

TEST(RingLayout, TooWideBlocksGetNoGapAndKeepTheirWidth)
{
    QList<ArcBlock> blocks;
    for (int i = 0; i < 12; ++i)
        blocks.append(shown(folder(QStringLiteral("b%1").arg(i), 1), 90)); // 12 × 96 > 906.66
    std::optional<double> exitEnd;
    layoutRing(blocks, exitEnd, false);
    const double span = 96 / 222.0;
    for (int i = 1; i < 12; ++i)
        EXPECT_NEAR((blocks[i].th - jitter(blocks[i].node)) - (blocks[i - 1].th - jitter(blocks[i - 1].node)), span,
                    1e-12);
}

TEST(RingLayout, ALeavingRingKeepsItsEnd)
{
    QList<ArcBlock> blocks{shown(folder(QStringLiteral("a"), 1)), shown(folder(QStringLiteral("b"), 1))};
    std::optional<double> exitEnd;
    layoutRing(blocks, exitEnd, true);
    ASSERT_TRUE(exitEnd);
    const double end = *exitEnd;
    const double firstStart = blocks[0].th;
    for (ArcBlock& b : blocks)
        b.w = 0.4;
    layoutRing(blocks, exitEnd, true);
    EXPECT_EQ(*exitEnd, end);
    EXPECT_GT(blocks[0].th, firstStart); // the start slides clockwise toward the end
}

TEST(CameraFit, FitsTheBoundsInsideTheMargins)
{
    // No blocks: bounds (−150, −80, 300, 160), margins 40/40/130/110.
    const ArcFit empty = fitTarget({}, false, QSizeF(1000, 800));
    EXPECT_DOUBLE_EQ(empty.s, 1.5);
    EXPECT_DOUBLE_EQ(empty.x, 500);
    EXPECT_DOUBLE_EQ(empty.y, 410);
    // Never below 0.3 (the picture may overflow), never above 1.5.
    EXPECT_DOUBLE_EQ(fitTarget({}, false, QSizeF(200, 200)).s, 0.3);
    EXPECT_DOUBLE_EQ(fitTarget({}, false, QSizeF(5000, 5000)).s, 1.5);

    // A block pointing left widens the left margin to 150; one pointing right
    // the right margin to 160.
    ArcBlock left = shown(folder(QStringLiteral("l"), 1));
    left.th = pi;
    ArcBlock right = shown(folder(QStringLiteral("r"), 1));
    right.th = 0;
    const ArcFit l = fitTarget({left}, false, QSizeF(1000, 800));
    const ArcFit r = fitTarget({right}, false, QSizeF(1000, 800));
    const QList<Geo> lg = build({left}, ArcFit{1, 0, 0}, true);
    double x0 = -150, x1 = 150;
    for (QPointF p : lg[0].hull) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
    }
    EXPECT_NEAR(l.s, std::min({(1000 - 150 - 40) / (x1 - x0), 1.5}), 1e-9);
    EXPECT_NEAR(l.x, 150 + (1000 - 190) / 2.0 - l.s * (x0 + x1) / 2, 1e-9);
    EXPECT_LT(r.x, 500); // the right margin pushes the picture left

    // Waiting blocks do not move the camera; leaving ones hold it.
    ArcBlock waiting = right;
    waiting.w = 0;
    EXPECT_EQ(fitTarget({waiting}, false, QSizeF(1000, 800)).s, empty.s);
    EXPECT_EQ(fitTarget({waiting}, true, QSizeF(1000, 800)).x, r.x);
}

TEST(BlockGeometry, PresenceZeroIsAFlatSliverInTheHulls)
{
    ArcBlock b = shown(folder(QStringLiteral("a"), 1));
    b.w = 0;
    b.th = pi / 2;
    const Geo g = build({b}, ArcFit{1, 0, 0}, false).first();
    EXPECT_EQ(g.drop, 0);
    EXPECT_EQ(g.top.size(), 24);
    EXPECT_NEAR(g.corners[0].y() - g.corners[1].y(), 0.66 * 260 * 0.55, 1e-9); // 55 % of its length
    EXPECT_NEAR(std::abs(g.corners[1].x() - g.corners[2].x()), 0.1, 1e-9);      // 0.1 wide

    // Hover floats the whole block but never its ground outline.
    b.w = 1;
    b.hv = 1;
    const Geo h = build({b}, ArcFit{1, 0, 0}, false).first();
    b.hv = 0;
    const Geo rest = build({b}, ArcFit{1, 0, 0}, false).first();
    EXPECT_EQ(h.ground, rest.ground);
    EXPECT_NEAR(h.drop, 0.9 * 80, 1e-9);
    EXPECT_LT(h.top.boundingRect().top(), rest.top.boundingRect().top() - 7);
}

TEST(HitTest, EdgesAndDepth)
{
    const QPolygonF square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        QPointF p;
        bool inside;
    } cases[] = {
        {{5, 5}, true}, {{0, 5}, true},  {{5, 0}, true},   // left and top edges inside
        {{10, 5}, false}, {{5, 10}, false},                // right and bottom outside
        {{-1, 5}, false}, {{5, 11}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insideOutline(square, c.p), c.inside) << c.p.x() << "," << c.p.y();

    const QPolygonF shifted = square.translated(5, 0);
    // Nearer wins; on equal depth the earlier entry stays; empty outlines never hit.
    EXPECT_EQ(hitTest({{"far", square, 1}, {"near", shifted, 2}}, {7, 5}), QStringLiteral("near"));
    EXPECT_EQ(hitTest({{"near", square, 2}, {"far", shifted, 1}}, {7, 5}), QStringLiteral("near"));
    EXPECT_EQ(hitTest({{"first", square, 1}, {"second", shifted, 1}}, {7, 5}), QStringLiteral("first"));
    EXPECT_EQ(hitTest({{"none", QPolygonF(), 9}, {"sq", square, 1}}, {7, 5}), QStringLiteral("sq"));
    EXPECT_FALSE(hitTest({{"sq", square, 1}}, {20, 20}));

    EXPECT_DOUBLE_EQ(distanceToOutline(square, {24, 5}), 14);
    EXPECT_DOUBLE_EQ(distanceToOutline(QPolygonF{{3, 3}, {3, 3}}, {3, 7}), 4); // a degenerate edge
}
