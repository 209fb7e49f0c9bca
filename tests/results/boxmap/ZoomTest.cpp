#include "FakeMapModel.h"

#include "results/boxmap/Step.h"
#include "results/boxmap/Zoom.h"

#include <gtest/gtest.h>

namespace nookly {

using namespace nookly;

namespace {

// A map at rest on the top level: "docs" holds a quarter of the values.
struct ZoomRun {
    FakeMapModel m;
    MapAnim a;
    double now = 100;
    const QSizeF size{800, 600};
    std::vector<std::uint64_t> posted; // zoom ends the step asked to post

    ZoomRun()
    {
        m.root = {folderNode("docs", 25), fileNode("a", 40), fileNode("b", 35)};
        m.children.insert("f:/docs", {fileNode("docs/x", 15), folderNode("docs/sub", 10)});
        m.children.insert("f:/docs/sub", {fileNode("docs/sub/y", 6), fileNode("docs/sub/z", 4)});
        settle();
    }
    StepResult frame()
    {
        now += 1.0 / 60;
        const StepResult r = step(a, m, size, now);
        if (r.endZoom)
            posted.push_back(r.serial);
        return r;
    }
    // Runs frames and the posted zoom ends until nothing moves.
    void settle()
    {
        for (int i = 0; i < 2000; ++i) {
            const bool moving = frame().moving;
            for (std::uint64_t serial : std::exchange(posted, {}))
                endZoom(a, serial);
            if (!moving && !a.zoom)
                return;
        }
    }
    void runZoomFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    Node node(const QString& id) const { return *a.lvl.node(id); }
};

} // namespace

TEST(Zoom, ZoomInOpensAtOnceAndEndsInTheContentRectangle)
{
    ZoomRun r;
    // Values of the Others slot and hidden boxes count too; here there are none
    // besides the slot, which has no value when the plan has no Others node.
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    EXPECT_EQ(r.m.levels.size(), 1); // the model changed first
    ASSERT_TRUE(r.a.zoom);
    EXPECT_NEAR(r.a.zoom->r0, 0.25, 1e-12);
    EXPECT_EQ(r.a.zoom->dir, 1);
    EXPECT_EQ(r.a.lvl.sig, r.m.levelSig());
    EXPECT_FALSE(r.a.hovered);
    // The first frame lays the ghost with the old proportions and the new level
    // inside the key box inset by 10.
    r.frame();
    ASSERT_TRUE(r.a.zoomRect);
    EXPECT_NEAR(r.a.zoomRect->width() * r.a.zoomRect->height() / (800.0 * 600), 0.25, 0.01);
    EXPECT_TRUE(r.a.zoomRect->adjusted(9.9, 9.9, -9.9, -9.9).contains(r.a.rectOf("f:/docs/x")));
    // Bloom: the first box starts at t = 0.12, the eleventh and later at 0.42.
    EXPECT_EQ(r.a.bloom[0], 0);
    r.runZoomFrames(40);
    ASSERT_EQ(r.posted.size(), 1u);
    EXPECT_TRUE(r.a.zoom->finishing); // the end is posted, never run inside the frame
    EXPECT_TRUE(endZoom(r.a, r.posted[0]));
    EXPECT_FALSE(r.a.zoom);
    EXPECT_TRUE(r.a.bloom.empty());
    r.posted.clear();
    r.settle();
    const QRectF content(10, 10, 780, 580);
    QRectF all;
    for (const QString& id : {QStringLiteral("f:/docs/x"), QStringLiteral("f:/docs/sub")})
        all |= r.a.rectOf(id);
    EXPECT_TRUE(content.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(all));
    EXPECT_GT(all.width() * all.height(), 0.9 * content.width() * content.height());
    EXPECT_EQ(r.m.backs, 0);
}

TEST(Zoom, BloomStartsLargestFirst)
{
    ZoomRun r;
    QList<Node> many;
    for (int i = 0; i < 14; ++i)
        many.append(fileNode(QStringLiteral("docs/%1").arg(i), 20 - i));
    r.m.children.insert("f:/docs", many);
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    r.a.zoom->t = 0.42 - 1.0 / 60 / 0.62; // the next frame reaches 0.42
    r.frame();
    EXPECT_NEAR(r.a.zoom->t, 0.42, 1e-12);
    EXPECT_NEAR(r.a.bloom[0], (0.42 - 0.12) / 0.88, 1e-12);
    EXPECT_NEAR(r.a.bloom[10], 0, 1e-12);
    EXPECT_NEAR(r.a.bloom[13], 0, 1e-12);
    EXPECT_GT(r.a.bloom[9], 0);
}

TEST(Zoom, WithoutABoxOrDuringAZoomOpensAtOnce)
{
    ZoomRun r;
    EXPECT_FALSE(openWithZoom(r.a, r.m, fileNode("elsewhere", 1), r.size, r.now));
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    EXPECT_FALSE(openWithZoom(r.a, r.m, r.node("f:/docs/sub"), r.size, r.now));
    EXPECT_FALSE(goBack(r.a, r.m, r.size, r.now));
    MapAnim fresh;
    FakeMapModel top;
    EXPECT_FALSE(goBack(fresh, top, r.size, r.now)); // nothing to leave
}

TEST(Zoom, ZoomOutLeavesTheLevelWhenItEnds)
{
    ZoomRun r;
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    r.settle();
    ASSERT_TRUE(goBack(r.a, r.m, r.size, r.now));
    EXPECT_EQ(r.a.zoom->dir, -1);
    EXPECT_EQ(r.a.zoom->t, 1);
    EXPECT_EQ(r.a.zoom->key, "f:/docs");
    EXPECT_NEAR(r.a.zoom->r0, 0.25, 1e-12);
    EXPECT_EQ(r.m.levels.size(), 1); // the model changes only at the end
    r.frame();
    // The zoom starts from the key box covering the whole canvas.
    EXPECT_GT(r.a.zoomRect->width() * r.a.zoomRect->height(), 0.99 * 800 * 600);
    r.settle();
    EXPECT_EQ(r.m.backs, 1);
    EXPECT_TRUE(r.m.levels.isEmpty());
    EXPECT_EQ(r.a.lvl.sig, r.m.levelSig()); // the ghost became the level
    EXPECT_EQ(r.a.valueOf("f:/a"), 40);
}

// A second Back during a zoom out goes back at once; the zoom's end must then
// not pop a second level, and keeps the ghost only when the model shows it.
TEST(Zoom, StackChangesDuringAZoomOutAreRespected)
{
    struct Case {
        const char* what;
        std::function<void(ZoomRun&)> during;
        qsizetype depthAfter;
        int backsAfter;
    };
    const Case cases[] = {
        {"nothing", [](ZoomRun&) {}, 1, 1},
        {"a second Back", [](ZoomRun& r) { EXPECT_FALSE(goBack(r.a, r.m, r.size, r.now)); r.m.back(); }, 1, 1},
        {"a breadcrumb cut to the top", [](ZoomRun& r) { r.m.levels.clear(); }, 0, 0},
        {"a filter change", [](ZoomRun& r) { r.m.levels.clear(); r.m.filters = "files|safe|*"; }, 0, 0},
    };
    for (const Case& c : cases) {
        ZoomRun r;
        ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
        r.settle();
        ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs/sub"), r.size, r.now));
        r.settle();
        ASSERT_EQ(r.m.levels.size(), 2);
        const int backsBefore = r.m.backs;
        ASSERT_TRUE(goBack(r.a, r.m, r.size, r.now));
        r.runZoomFrames(10);
        c.during(r);
        r.settle();
        EXPECT_EQ(r.m.levels.size(), c.depthAfter) << c.what;
        EXPECT_EQ(r.m.backs - backsBefore, c.backsAfter) << c.what;
        // Whatever happened, the map ends showing the model's level.
        EXPECT_EQ(r.a.lvl.sig, r.m.levelSig()) << c.what;
        const QList<Node> shown = r.m.levelNodes(r.m.levels);
        for (const Node& n : shown)
            EXPECT_GE(r.a.lvl.indexOf(n.id), 0) << c.what << " " << n.id.toStdString();
        EXPECT_EQ(r.a.lvl.order.size(), shown.size() + 1) << c.what;
    }
}

TEST(Zoom, ALateEndAfterTheViewFinishedTheZoomDoesNothing)
{
    ZoomRun r;
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    r.settle();
    ASSERT_TRUE(goBack(r.a, r.m, r.size, r.now));
    r.runZoomFrames(40); // the end is posted...
    ASSERT_EQ(r.posted.size(), 1u);
    EXPECT_TRUE(endZoomNow(r.a)); // ...but the view disappears first
    EXPECT_EQ(r.m.backs, 1);
    EXPECT_FALSE(endZoom(r.a, r.posted[0]));
    EXPECT_EQ(r.m.backs, 1);
    EXPECT_TRUE(r.m.levels.isEmpty());
}

TEST(Zoom, BackToTheTopLaysTheGhostOverTheWholeCanvas)
{
    ZoomRun r;
    ASSERT_TRUE(openWithZoom(r.a, r.m, r.node("f:/docs"), r.size, r.now));
    r.settle();
    ASSERT_TRUE(goBack(r.a, r.m, r.size, r.now));
    r.runZoomFrames(45);
    QRectF all;
    for (const QRectF& g : r.a.ghostRects)
        all |= g;
    EXPECT_NEAR(all.width(), 800, 1e-3);
    EXPECT_NEAR(all.height(), 600, 1e-3);
}

} // namespace nookly
