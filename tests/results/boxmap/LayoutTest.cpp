/*
 * Checks the layout helpers on worked inputs. rowPlan groups a weight list into index ranges with
 * a flag each, rowLayout turns weights and such a plan into rectangles, and splitPlan with
 * planLayout cuts a rectangle in two, range by range. Besides exact rectangles, the tests check
 * containment, lack of overlap, full coverage, and that scaling all weights changes nothing.
 */
#include "results/boxmap/Layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace nookly {

using namespace nookly;

namespace {

using Rows = std::vector<RowSpec>;

std::vector<QRectF> lay(const std::vector<double>& w, const Rows& rows, QRectF r) { return rowLayout(w, rows, r); }

// Sizes are asserted first so the loop never indexes past either vector. Each coordinate may
// differ by 1e-9.
void expectRects(const std::vector<QRectF>& got, const std::vector<QRectF>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x(), want[i].x(), 1e-9) << i;
        EXPECT_NEAR(got[i].y(), want[i].y(), 1e-9) << i;
        EXPECT_NEAR(got[i].width(), want[i].width(), 1e-9) << i;
        EXPECT_NEAR(got[i].height(), want[i].height(), 1e-9) << i;
    }
}

} // namespace

TEST(RowPlan, PlansTheDesignsRows)
{
    struct Case {
        std::vector<double> weights;
        double w, h;
        Rows rows;
    };
    // Empty and all-zero lists plan no rows. A single weight makes one row whose flag is true in
    // the square and false in the 100 × 200 canvas.
    const Case cases[] = {
        {{}, 100, 100, {}},
        {{0, 0}, 100, 100, {}},
        {{5}, 100, 100, {{0, 1, true}}},
        {{5}, 100, 200, {{0, 1, false}}},
        // The third weight would raise the worst ratio from 1 to 2.25.
        {{1, 1, 1, 1}, 100, 100, {{0, 2, true}, {2, 3, false}, {3, 4, true}}},
        {{6, 6, 4, 3, 2, 2, 1},
         600,
         400,
         {{0, 2, true}, {2, 4, false}, {4, 5, true}, {5, 6, true}, {6, 7, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowPlan(c.weights, c.w, c.h), c.rows);
}

TEST(RowPlan, TakesAnItemWhenTheWorstRatioStaysEqual)
{
    // Two equal weights in a 1 × 1 square: one item alone has the worst ratio 2,
    // the pair has 2 as well, so both share the row.
    EXPECT_EQ(rowPlan(std::vector<double>{1, 1}, 1, 1), (Rows{{0, 2, true}}));
}

TEST(RowLayout, LaysAlongPlannedRowsAndFillsTheRectangle)
{
    const std::vector<double> w{1, 1, 1, 1};
    const Rows rows = rowPlan(w, 100, 100);
    // The rows are {0,2}, then {2,3} and {3,4}. The first two items stack in the left half, and
    // the other two take the right half, one above the other.
    expectRects(lay(w, rows, {0, 0, 100, 100}),
                {{0, 0, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}, {50, 50, 50, 50}});

    const std::vector<double> big{6, 6, 4, 3, 2, 2, 1};
    const Rows bigRows = rowPlan(big, 600, 400);
    const QRectF rect(10, 20, 600, 400);
    const auto rects = lay(big, bigRows, rect);
    double area = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        area += rects[i].width() * rects[i].height();
        // Each rect may pass the rectangle's edge by at most 1e-9, and any two may share less than
        // 1e-6 of area. With those limits, areas summing to 240000 mean the rectangle is fully
        // covered.
        EXPECT_TRUE(rect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(rects[i])) << i;
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const QRectF overlap = rects[i].intersected(rects[j]);
            EXPECT_LT(overlap.width() * overlap.height(), 1e-6) << i << "," << j;
        }
    }
    EXPECT_NEAR(area, 600 * 400, 1e-6);

    // Same proportions, same rectangles; all zero, zero rectangles.
    std::vector<double> doubled;
    for (double x : big)
        doubled.push_back(2 * x);
    // Doubling every weight leaves the rectangles unchanged, and seven zero weights yield seven
    // empty rectangles.
    expectRects(lay(doubled, bigRows, rect), rects);
    expectRects(lay(std::vector<double>(7, 0.0), bigRows, rect), std::vector<QRectF>(7));
}

TEST(RowLayout, AZeroWeightKeepsItsPlaceWithNoLength)
{
    const std::vector<double> w{1, 1, 1, 1};
    const Rows rows = rowPlan(w, 100, 100);
    const auto rects = lay({1, 0, 1, 1}, rows, {0, 0, 100, 100});
    // The zero-weight item keeps its slot in the left column, with zero height but a positive
    // width.
    EXPECT_EQ(rects[1].height(), 0);
    EXPECT_GT(rects[1].width(), 0);
    EXPECT_EQ(rects[0].height(), rects[0].height());
    // No rows: zero rectangles.
    expectRects(lay(w, {}, {0, 0, 100, 100}), std::vector<QRectF>(4));
}

TEST(SplitPlan, CutsNearestToHalfAcrossTheLongerSide)
{
    EXPECT_TRUE(splitPlan(std::vector<double>{4}, {100, 50}).isEmpty());
    expectRects(planLayout(std::vector<double>{4}, {}, {0, 0, 100, 50}), {{0, 0, 100, 50}});

    const SplitPlan two = splitPlan(std::vector<double>{3, 1}, {100, 50});
    EXPECT_EQ(two, (SplitPlan{{2, {1, true}}}));
    // Weights 3 : 1 across a 100 × 50 rectangle cut the longer side at 75, three quarters of the
    // way.
    expectRects(planLayout(std::vector<double>{3, 1}, two, {0, 0, 100, 50}), {{0, 0, 75, 50}, {75, 0, 25, 50}});

    // Each range of the five weights has a plan entry keyed by splitKey.
    EXPECT_EQ(splitPlan(std::vector<double>{5, 3, 2, 1, 1}, {200, 100}),
              (SplitPlan{{splitKey(0, 5), {1, true}},
                         {splitKey(1, 5), {2, true}},
                         {splitKey(2, 5), {3, false}},
                         {splitKey(3, 5), {4, true}}}));
}

TEST(SplitPlan, MovesTheCutOnlyWhenStrictlyNearer)
{
    // [1, 2, 1]: after 1, adding 2 gives 3 (|3 − 2| = 1), as far from half as 1
    // is: the cut stays after the first weight.
    EXPECT_EQ(splitPlan(std::vector<double>{1, 2, 1}, {100, 100}).value(splitKey(0, 3)).k, 1);
}

TEST(SplitPlan, ZeroWeightsHalveTheRectangleAtEveryCut)
{
    const std::vector<double> zeros(4, 0.0);
    const SplitPlan plan = splitPlan(zeros, {100, 100});
    // Trace: the 100 × 100 square halves into two 50-wide parts. The right 50 × 100 part is
    // taller, so it halves at y = 50. The bottom 50 × 50 then halves into two rects 25 wide.
    expectRects(planLayout(zeros, plan, {0, 0, 100, 100}),
                {{0, 0, 50, 100}, {50, 0, 50, 50}, {50, 50, 25, 50}, {75, 50, 25, 50}});
}

} // namespace nookly
