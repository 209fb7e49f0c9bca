#include "app/livemap/ColumnPlan.h"
#include "app/livemap/RowPlan.h"
#include "app/livemap/Squarify.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace nookly;

namespace {

std::vector<QString> keysOf(const GroupSizes& sizes)
{
    return sizes.keys();
}

} // namespace

TEST(ColumnPlan, EmptyFoundPlacesNothing)
{
    ColumnPlan plan;
    EXPECT_TRUE(plan.update({}, 640, 400, 1000).empty());
    EXPECT_TRUE(plan.columns().empty());
}

// Frames of a growing found list: a group at exactly 2.5 % gets a box, one
// just below is pooled, a placed group keeps its box when its share falls,
// and columns fill while their boxes stay tall enough.
TEST(ColumnPlan, FramesPlaceOnceAndNeverMove)
{
    ColumnPlan plan;
    const double W = 640, H = 400, target = 1000;

    // Frame 1: a = 975, b = 25 (exactly 2.5 % of 1000).
    FoundList found = {{"/a/x/y/z", 975}, {"/b/q", 25}};
    GroupSizes sizes = plan.update(found, W, H, target);
    EXPECT_EQ(keysOf(sizes), (std::vector<QString>{"/a/x/y", "/b/q"}));
    // "/a/x/y" opens the first column. "/b/q" would make that column
    // 640 × 1000 / 1000 = 640 wide at full height: not < 0.85 × 400, a new one.
    ASSERT_EQ(plan.columns().size(), 2u);
    EXPECT_EQ(plan.columnOf("/b/q"), 1);

    // Frame 2: c below 2.5 % goes to the pool; b has fallen below 2.5 % but
    // stays placed.
    found.push_back({"/c", 24});
    found.push_back({"/a/x/y/w", 2000});
    sizes = plan.update(found, W, H, target);
    EXPECT_EQ(keysOf(sizes), (std::vector<QString>{"/a/x/y", "/b/q", kSmallKey}));
    EXPECT_EQ(sizes.value("/a/x/y"), 2975);
    EXPECT_EQ(sizes.value("/b/q"), 25);
    EXPECT_EQ(sizes.value(kSmallKey), 24);
    EXPECT_FALSE(sizes.contains("/c"));
    // The pool joins b's column: 640 × (24 + 25) / 1000 = 31.4 < 0.85 × 400.
    ASSERT_EQ(plan.columns().size(), 2u);
    EXPECT_EQ(plan.columns()[1], (std::vector<QString>{"/b/q", kSmallKey}));

    // Frame 3: the same list again changes nothing.
    const auto before = plan.columns();
    EXPECT_EQ(plan.update(found, W, H, target), sizes);
    EXPECT_EQ(plan.columns(), before);
}

TEST(ColumnPlan, TargetOfOneOpensAColumnPerKey)
{
    ColumnPlan plan;
    plan.update({{"/a", 10}, {"/b", 10}, {"/c", 10}}, 640, 400, 1);
    EXPECT_EQ(plan.columns().size(), 3u);
}

TEST(ColumnPlan, AColumnNeverHoldsMoreThanSevenKeys)
{
    ColumnPlan plan;
    FoundList found;
    for (int i = 0; i < 20; ++i)
        found.push_back({QStringLiteral("/g%1").arg(i, 2, 10, QLatin1Char('0')), 1});
    // A huge target makes every column narrow: only the count stops a column.
    plan.update(found, 640, 400, 1e15);
    ASSERT_EQ(plan.columns().size(), 3u);
    EXPECT_EQ(plan.columns()[0].size(), 7u);
    EXPECT_EQ(plan.columns()[1].size(), 7u);
    EXPECT_EQ(plan.columns()[2].size(), 6u);
}

TEST(RowPlan, ThresholdsPoolAndOrder)
{
    // total 10000: 1.2 % is 120, 2.5 % is 250.
    const ExpectedGroups expected = {{"/a", 5000}, {"/b", 3000}, {"/c", 120}, {"/d", 119}, {"/e", 1761}};
    RowPlan plan(expected, 640, 400, 10000);
    EXPECT_EQ(plan.order(), (std::vector<QString>{"/a", "/b", "/e", "/c", kSmallKey}));
    EXPECT_TRUE(plan.known("/c"));
    EXPECT_FALSE(plan.known("/d"));
    // "/d" (1.19 %) is poured into the pool, and so is a group never seen.
    const GroupSizes found = plan.group({{"/d", 7}, {"/a", 5}, {"/f/g", 2}, {"/d", 1}});
    EXPECT_EQ(found.keys(), (std::vector<QString>{kSmallKey, "/a"}));
    EXPECT_EQ(found.value(kSmallKey), 10);
    EXPECT_EQ(found.value("/a"), 5);
    EXPECT_FALSE(found.contains("/b"));
}

TEST(RowPlan, SingleEntryGetsAPoolOfTwoAndAHalfPercent)
{
    RowPlan plan({{"/only", 1000}}, 640, 400, 1000);
    EXPECT_EQ(plan.order(), (std::vector<QString>{"/only", kSmallKey}));
    // The pool's value shows in the areas: 1000 against 25.
    const auto rects = plan.layout({1000, 25}, QRectF(0, 0, 640, 400));
    EXPECT_NEAR(rects[0].width() * rects[0].height() / (rects[1].width() * rects[1].height()), 40, 1e-6);
}

TEST(RowPlan, FortyEqualEntriesKeepTwentyEightByKey)
{
    ExpectedGroups expected;
    for (int i = 0; i < 40; ++i)
        expected.insert(QStringLiteral("/k%1").arg(i, 2, 10, QLatin1Char('0')), 25);
    RowPlan plan(expected, 640, 400, 1000);
    ASSERT_EQ(plan.order().size(), 29u);
    // Equal sizes are ordered by key: the same totals always give one picture.
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(plan.order()[size_t(i)], QStringLiteral("/k%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(plan.order().back(), kSmallKey);
    // The pool holds the 12 left out: 300 of 1000 (30 %).
    const auto rects = plan.layout(std::vector<double>(29, 1), QRectF(0, 0, 640, 400));
    EXPECT_EQ(rects.size(), 29u);
}

TEST(RowPlan, PlansForTheWidthTheTotalsReach)
{
    // Two equal groups and no pool worth speaking of: with the totals at half
    // the target the plan is for 320 × 400, a tall area, so the first row is
    // a horizontal strip; at the full target it is 640 × 400, a wide area.
    const ExpectedGroups expected = {{"/a", 500}, {"/b", 500}};
    EXPECT_FALSE(RowPlan(expected, 640, 400, 2000).rows().front().wide);
    EXPECT_TRUE(RowPlan(expected, 640, 400, 1000).rows().front().wide);
    EXPECT_TRUE(RowPlan(expected, 640, 400, 500).rows().front().wide);
}

TEST(RowPlan, LayoutOfNothingIsZeroRectangles)
{
    RowPlan plan({{"/a", 500}, {"/b", 500}}, 640, 400, 1000);
    for (const QRectF& r : plan.layout({0, 0, 0}, QRectF(0, 0, 640, 400)))
        EXPECT_EQ(r, QRectF());
    for (const QRectF& r : plan.layout({1, 1, 1}, QRectF(0, 0, 0, 400)))
        EXPECT_EQ(r, QRectF());
}

TEST(RowPlan, RowsPartitionTheOrderAndKeepTheirOrientation)
{
    ExpectedGroups expected;
    for (int i = 0; i < 12; ++i)
        expected.insert(QStringLiteral("/g%1").arg(i), qint64(1000) * (i + 1));
    RowPlan plan(expected, 640, 400, 78000);
    int next = 0;
    for (const PlannedRow& row : plan.rows()) {
        EXPECT_EQ(row.from, next);
        EXPECT_GT(row.to, row.from);
        next = row.to;
    }
    EXPECT_EQ(next, int(plan.order().size()));

    // Laid out in a narrow rectangle, every box still sits inside it and the
    // areas follow the values.
    std::vector<double> values;
    for (size_t i = 0; i < plan.order().size(); ++i)
        values.push_back(double(i + 1));
    const QRectF R(10, 20, 100, 400);
    const auto rects = plan.layout(values, R);
    double area = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(R.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(rects[i])) << i;
        area += rects[i].width() * rects[i].height();
    }
    EXPECT_NEAR(area, 100 * 400, 1e-6);
}

TEST(RowPlan, TwoEqualValuesInAWideRowSplitItsHeight)
{
    RowPlan plan({{"/a", 1}, {"/b", 1}}, 400, 400, 2);
    ASSERT_TRUE(plan.rows().front().wide);
    ASSERT_EQ(plan.rows().front().to, 2);
    const auto rects = plan.layout({1, 1, 0}, QRectF(0, 0, 300, 400));
    EXPECT_NEAR(rects[0].width(), 300, 1e-9);
    EXPECT_NEAR(rects[0].height(), 200, 1e-9);
    EXPECT_NEAR(rects[1].width(), 300, 1e-9);
    EXPECT_NEAR(rects[1].top(), 200, 1e-9);
}

TEST(Squarify, ClassicExample)
{
    // The squarified paper's example: 6, 6, 4, 3, 2, 2, 1 in 6 × 4.
    const std::vector<SquarifyItem> items = {{6, 0}, {6, 1}, {4, 2}, {3, 3}, {2, 4}, {2, 5}, {1, 6}};
    const auto boxes = squarify(items, QRectF(0, 0, 6, 4));
    ASSERT_EQ(boxes.size(), items.size());
    EXPECT_EQ(boxes[0].rect, QRectF(0, 0, 3, 2));
    EXPECT_EQ(boxes[1].rect, QRectF(0, 2, 3, 2));
    double area = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].id, int(i));
        EXPECT_NEAR(boxes[i].rect.width() * boxes[i].rect.height(), items[i].value, 1e-9);
        area += boxes[i].rect.width() * boxes[i].rect.height();
    }
    EXPECT_NEAR(area, 24, 1e-9);
}

TEST(Squarify, NothingToLayOut)
{
    EXPECT_TRUE(squarify({}, QRectF(0, 0, 10, 10)).empty());
    EXPECT_TRUE(squarify({{0, 1}}, QRectF(0, 0, 10, 10)).empty());
    EXPECT_TRUE(squarify({{1, 1}}, QRectF(0, 0, 0, 10)).empty());
    EXPECT_TRUE(squarify({{1, 1}}, QRectF(0, 0, 10, 0)).empty());
}
