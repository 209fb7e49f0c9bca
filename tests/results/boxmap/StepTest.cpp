#include "FakeMapModel.h"

#include "results/boxmap/Step.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nookly {

using namespace nookly;

namespace {

struct MapRun {
    FakeMapModel m;
    MapAnim a;
    double now = 100;
    QSizeF size{800, 600};

    StepResult frame(double dt = 1.0 / 60)
    {
        now += dt;
        return step(a, m, size, now);
    }
    // Frames until rest; returns the number run.
    int settle(int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
            if (!frame().moving)
                return i + 1;
        return limit;
    }
    double val(const QString& id) const { return a.valueOf(id); }
    QRectF rect(const QString& id) const { return a.rectOf(id); }
};

} // namespace

TEST(Step, PlansOnASignatureChangeAndGrowsNewBoxesFromNothing)
{
    MapRun r;
    r.m.root = {fileNode("a", 3), fileNode("b", 1)};
    r.a.lastStep = r.now;
    const StepResult first = r.frame(0.01);
    EXPECT_TRUE(first.moving);
    EXPECT_EQ(r.a.lvl.sig, r.m.levelSig());
    // One eased step from 0 at k = 9.
    EXPECT_NEAR(r.val("f:/a"), 3 * (1 - std::exp(-9 * 0.01)), 1e-12);
    r.settle();
    EXPECT_EQ(r.val("f:/a"), 3);
    EXPECT_FALSE(r.frame().moving);
    // The boxes fill the canvas in proportion.
    EXPECT_NEAR(r.rect("f:/a").width() * r.rect("f:/a").height() /
                    (r.rect("f:/b").width() * r.rect("f:/b").height()),
                3, 1e-6);
}

TEST(Step, ClampsTheTimeStep)
{
    MapRun r;
    r.m.root = {fileNode("a", 3), fileNode("b", 1)};
    r.a.lastStep = r.now;
    r.frame(10); // a long pause counts as 0.05 s
    EXPECT_NEAR(r.val("f:/a"), 3 * (1 - std::exp(-9 * 0.05)), 1e-12);
}

// The frame clock may run a frame again before its time moved (a test's clock
// held still while the timer fires): the boxes, their hover and a re-plan's
// fade stay where they are, so the map and the glass over it draw nothing new.
TEST(Step, AFrameAtTheTimeOfTheLastMovesNothing)
{
    MapRun r;
    r.m.root = {folderNode("d", 30), fileNode("a", 20), fileNode("c", 2)};
    r.settle();
    r.m.minGB = 5; // c shrinks away
    r.a.hovered = QStringLiteral("f:/d");
    r.a.innerHot = QStringLiteral("f:/kid");
    r.a.relayout = 0.5;
    r.frame();
    const MapAnim before = r.a;
    EXPECT_TRUE(r.frame(0).moving);
    EXPECT_EQ(r.a.val, before.val);
    EXPECT_EQ(r.a.hw, before.hw);
    EXPECT_EQ(r.a.hp, before.hp);
    EXPECT_EQ(r.a.innerHp, before.innerHp);
    EXPECT_EQ(r.a.relayout, before.relayout);
    EXPECT_EQ(r.a.rects, before.rects);
    // Time moving on moves them again.
    r.frame();
    EXPECT_NE(r.a.val, before.val);
}

TEST(Step, ABoxLeavingThePlanEasesToAHairlineWithoutReplanning)
{
    MapRun r;
    r.m.root = {fileNode("a", 30), fileNode("b", 20), fileNode("c", 2)};
    r.settle();
    const QStringList order = r.a.lvl.order;
    r.m.minGB = 5; // c drops below the floor
    r.settle();
    EXPECT_EQ(r.val("f:/c"), 0);
    EXPECT_LT(r.rect("f:/c").width() * r.rect("f:/c").height(), 0.01);
    EXPECT_EQ(r.a.lvl.order, order); // no re-plan: only planned boxes count as thin
    EXPECT_EQ(r.a.relayout, 1);
}

// The last box of a level leaves it (moved to the Trash, or under the floor):
// nothing keeps its place, so no box of something gone fills the canvas.
TEST(Step, ALevelWhoseBoxesAllLeftShowsNoBox)
{
    MapRun r;
    r.m.root = {fileNode("a", 3)};
    r.settle();
    ASSERT_GT(r.rect("f:/a").width(), 100);
    r.m.minGB = 5;
    r.settle();
    EXPECT_EQ(r.val("f:/a"), 0);
    for (const QRectF& rect : r.a.rects)
        EXPECT_FALSE(rect.width() > 1 && rect.height() > 1) << rect.width() << " x " << rect.height();
    EXPECT_TRUE(r.a.hittable.empty());
}

TEST(Step, HoverGrowthFactors)
{
    const QRectF big(0, 0, 400, 300);
    const Node file = fileNode("a", 1);
    const Node folder = folderNode("d", 1);
    EXPECT_EQ(hoverGrowth(&file, &big, 1), 1.12);   // short name in a large box
    EXPECT_EQ(hoverGrowth(&folder, &big, 1), 1.1);
    EXPECT_EQ(hoverGrowth(nullptr, &big, 1), 1.12); // no node
    EXPECT_EQ(hoverGrowth(&file, nullptr, 1), 1.12);
    // A long name in a small box: capped at 1.6.
    const Node longName = fileNode(QString(60, u'x'), 1);
    const QRectF small(0, 0, 80, 60);
    EXPECT_EQ(hoverGrowth(&longName, &small, 1), 1.6);
    // The unscaled size divides out the current factor: (10·8.2+40) × 118 over 100 × 110.
    const Node ten = fileNode(QString(10, u'x'), 1);
    const QRectF grown(0, 0, 100 * std::sqrt(1.2), 110 * std::sqrt(1.2));
    EXPECT_NEAR(hoverGrowth(&ten, &grown, 1.2), 122.0 * 118 / (100 * 110), 1e-9);
}

TEST(Step, HoverGrowsTheBoxAndMovingTheHoverRecomputes)
{
    MapRun r;
    r.m.root = {folderNode("d", 30), fileNode("a", 20)};
    r.settle();
    r.a.hovered = QStringLiteral("f:/d");
    r.settle();
    const int d = r.a.lvl.indexOf("f:/d");
    EXPECT_NEAR(r.a.hw[size_t(d)], 1.1, 1e-12);
    EXPECT_EQ(r.a.hp[size_t(d)], 1);
    EXPECT_TRUE(r.a.growFor && r.a.growFor->first == "f:/d");
    r.a.hovered = QStringLiteral("f:/a");
    r.frame();
    EXPECT_EQ(r.a.growFor->first, "f:/a");
    EXPECT_TRUE(r.a.growing);
    r.a.hovered.reset();
    r.settle();
    EXPECT_FALSE(r.a.growFor);
    EXPECT_FALSE(r.a.growing);
}

TEST(Step, ThinPlannedBoxReplansOnceAfterTheHoverLeaves)
{
    MapRun r;
    r.size = {800, 60};
    r.m.root = {fileNode("a", 10), fileNode("b", 10), fileNode("c", 10),
                fileNode("d", 10), fileNode("e", 10), fileNode("f", 10)};
    r.settle();
    // The rows planned for 800 × 60 are columns side by side; laid into a tall
    // canvas with the same signature they become slivers 9 points wide.
    r.size = {60, 800};
    r.a.hovered = QStringLiteral("f:/a");
    r.settle();
    EXPECT_LT(r.rect("f:/b").width(), 14);
    EXPECT_TRUE(r.a.replannedFor.isEmpty()); // hovered: never re-planned
    r.a.hovered.reset();
    const int frames = r.settle();
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(r.a.replannedFor.isEmpty());
    for (const char* id : {"f:/a", "f:/b", "f:/c", "f:/d", "f:/e", "f:/f"})
        EXPECT_GE(std::min(r.rect(id).width(), r.rect(id).height()), 14) << id;
    const QString once = r.a.replannedFor;
    r.settle();
    EXPECT_EQ(r.a.replannedFor, once);
}

TEST(Step, HoverGrowthOfBoxesThatLeftIsDropped)
{
    // A box that grew under the pointer and then left the level on a re-plan
    // must not keep `growing` set (it would freeze the previews' choice).
    MapRun r;
    r.m.root = {fileNode("a", 30), fileNode("b", 20)};
    r.settle();
    r.a.hovered = QStringLiteral("f:/b");
    for (int i = 0; i < 5; ++i)
        r.frame();
    EXPECT_TRUE(r.a.growing);
    r.a.hovered.reset();
    r.m.root = {fileNode("a", 30), fileNode("c", 20)};
    r.m.filters = QStringLiteral("files|all|*"); // a new signature plans the level again
    r.frame();
    r.frame();
    EXPECT_FALSE(r.a.growing);
}

TEST(Step, ChildPreviewHoverEasesAndIsRemovedAtZero)
{
    MapRun r;
    r.m.root = {fileNode("a", 1)};
    r.a.innerHot = QStringLiteral("f:/kid");
    r.settle();
    EXPECT_EQ(r.a.innerHp.value("f:/kid"), 1);
    r.a.innerHot.reset();
    r.settle();
    EXPECT_FALSE(r.a.innerHp.contains("f:/kid"));
}

} // namespace nookly
