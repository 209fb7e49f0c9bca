#include "MapScene.h"

#include "results/boxmap/BoxMap.h"
#include "results/boxmap/LevelPlan.h"

#include "platform/desktop/Appearance.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace nookly {

using namespace nookly;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A map over the scene in an 800 × 600 window, driven by hand-set time.
struct MapWindow {
    ManualClock clock;
    FakeMapModel m;
    BoxMap* map = nullptr;
    QWidget window;
    std::unique_ptr<WidgetDriver> driver;
    PaintCounter counter;

    MapWindow()
    {
        fillScene(m);
        window.resize(800, 600);
        map = new BoxMap(m, &window);
        map->setGeometry(0, 0, 800, 600);
        map->installEventFilter(&counter);
        driver = std::make_unique<WidgetDriver>(window);
        settle();
    }
    // Runs frames and queued work until the map sleeps.
    void settle(double limit = 3)
    {
        for (double t = 0; t < limit; t += 0.05) {
            clock.advance(0.05);
            QApplication::processEvents();
            if (!map->running())
                return;
        }
    }
    void run(double seconds)
    {
        clock.advance(seconds);
        QApplication::processEvents();
    }
    QRectF box(const QString& id) const { return map->anim().rectOf(id); }
    QPointF centre(const QString& id) const { return box(id).center(); }
    void ctrlClick(QPointF p)
    {
        QTest::mousePress(driver->window(), Qt::LeftButton, Qt::ControlModifier, p.toPoint());
        QTest::mouseRelease(driver->window(), Qt::LeftButton, Qt::ControlModifier, p.toPoint());
        QApplication::processEvents();
    }
    // Hovers a box and lets its buttons appear.
    BoxActions hover(const QString& id)
    {
        driver->move(*map, centre(id));
        settle();
        return map->anim().actions.value(id);
    }
    QImage grab(bool dark)
    {
        Appearance::Scope look(dark);
        return map->grab().toImage();
    }
};

} // namespace

TEST(BoxMap, HoverShowsTheButtonsAndTheirTip)
{
    MapWindow w;
    const BoxActions movie = w.hover("f:/movie.mov");
    EXPECT_EQ(w.map->anim().hovered, "f:/movie.mov");
    EXPECT_FALSE(movie.remove.isNull());
    EXPECT_TRUE(movie.open.isNull()); // a file has no Details button
    const BoxActions projects = w.hover("f:/Projects");
    EXPECT_FALSE(projects.open.isNull());
    // Near the trash button (within 8 points) it lights up with its tip.
    w.driver->move(*w.map, projects.remove.center() + QPointF(0, 7));
    w.settle();
    ASSERT_TRUE(w.map->anim().tip);
    EXPECT_EQ(w.map->anim().tip->text, "Move to Trash");
    for (bool dark : {false, true})
        saveTestImage(w.grab(dark), dark ? "boxmap-hovered-dark" : "boxmap-hovered-light");
    // Within 2 points outside the box it stays hovered; further out it doesn't.
    const QRectF r = w.box("f:/Projects");
    w.driver->move(*w.map, QPointF(r.right() + 1.5, r.center().y()));
    EXPECT_EQ(w.map->anim().hovered, "f:/Projects");
    w.driver->move(*w.map, QPointF(r.right() + 4, r.center().y()));
    EXPECT_NE(w.map->anim().hovered, "f:/Projects");
}

TEST(BoxMap, CtrlClickSelects)
{
    MapWindow w;
    w.ctrlClick(w.centre("f:/movie.mov"));
    EXPECT_TRUE(w.m.selection.peek().contains("f:/movie.mov"));
    EXPECT_TRUE(w.m.opened.isEmpty());
    // A bucket is not selectable: nothing reaches the model.
    w.ctrlClick(w.centre(othersSlotId(0)));
    EXPECT_EQ(w.m.toggled, QStringList{"f:/movie.mov"});
    // A kind group reaches the model, which refuses it with its toast.
    w.ctrlClick(w.centre("g:cache") + QPointF(0, 40));
    EXPECT_EQ(w.m.toggled.last(), "g:cache");
    EXPECT_EQ(w.m.toasts.last(), "Open it to delete single items");
    EXPECT_FALSE(w.m.selection.peek().contains("g:cache"));
}

TEST(BoxMap, TheTrashButtonAsksToDeleteOrShowsTheRefusal)
{
    MapWindow w;
    BoxActions movie = w.hover("f:/movie.mov");
    w.driver->click(*w.map, movie.remove.center() + QPointF(3.5, 0)); // within 4 points
    ASSERT_TRUE(w.m.pendingDelete);
    EXPECT_EQ(w.m.pendingDelete->id, "f:/movie.mov");

    w.m.pendingDelete.reset();
    w.m.refused.insert("f:/system.img");
    const BoxActions sys = w.hover("f:/system.img");
    w.driver->move(*w.map, sys.remove.center());
    w.settle();
    EXPECT_EQ(w.map->anim().tip->text, "Part of the system or an app");
    w.driver->click(*w.map, sys.remove.center());
    EXPECT_FALSE(w.m.pendingDelete);
    EXPECT_EQ(w.m.toasts.last(), "Part of the system or an app");
}

TEST(BoxMap, TheDetailsButtonOpensTheDrawer)
{
    MapWindow w;
    const BoxActions downloads = w.hover("f:/Downloads");
    ASSERT_FALSE(downloads.open.isNull());
    w.driver->click(*w.map, downloads.open.center());
    ASSERT_TRUE(w.m.drawer);
    EXPECT_EQ(w.m.drawer->id, "f:/Downloads");
    EXPECT_TRUE(w.m.opened.isEmpty());
    // A click on a gap-free map outside any button opens; a click during a zoom
    // or on nothing only closes the drawer.
    w.driver->click(*w.map, QPointF(-50, -50));
    EXPECT_TRUE(w.m.drawer);
}

TEST(BoxMap, AClickOnAFolderZoomsInAndEndsAtTheOpenedLevel)
{
    MapWindow w;
    w.driver->click(*w.map, w.centre("f:/Downloads"));
    EXPECT_EQ(w.m.levels.size(), 1);
    ASSERT_TRUE(w.map->anim().zoom);
    // A click during the zoom is a miss.
    w.driver->click(*w.map, QPointF(400, 300));
    EXPECT_EQ(w.m.levels.size(), 1);
    w.run(0.3);
    EXPECT_TRUE(w.map->anim().zoom);
    saveTestImage(w.grab(false), "boxmap-zoom-in-light");
    w.settle();
    EXPECT_FALSE(w.map->anim().zoom);
    EXPECT_EQ(w.map->anim().lvl.sig, w.m.levelSig());
    EXPECT_EQ(w.m.backs, 0);
}

TEST(BoxMap, AClickOnAChildPreviewOrAFileBox)
{
    MapWindow w;
    w.hover("f:/Projects");
    const QList<PreviewEntry> previews = w.map->anim().inner.value("f:/Projects");
    ASSERT_GE(previews.size(), 2);
    // A file child shows in the drawer; a folder child opens the container.
    const auto file = std::find_if(previews.begin(), previews.end(), [](const PreviewEntry& e) {
        return !e.node.isFolder && !e.node.id.startsWith("more:");
    });
    ASSERT_NE(file, previews.end());
    w.driver->click(*w.map, file->rect.center());
    ASSERT_TRUE(w.m.drawer);
    EXPECT_EQ(w.m.drawer->id, file->node.id);
    EXPECT_TRUE(w.m.opened.isEmpty());
    w.driver->click(*w.map, previews.first().rect.center());
    EXPECT_EQ(w.m.opened, QStringList{"f:/Projects"});
    w.settle();
    // A plain file opens with the 0.34 s spring (the model shows it in the drawer).
    MapWindow v;
    v.driver->click(*v.map, v.centre("f:/movie.mov"));
    EXPECT_EQ(v.m.springs, QList<double>{0.34});
}

TEST(BoxMap, BackZoomsOutAndLeavesTheLevelAtTheEnd)
{
    MapWindow w;
    w.driver->click(*w.map, w.centre("f:/Library"));
    w.settle();
    ASSERT_EQ(w.m.levels.size(), 1);
    w.m.pressBack();
    QApplication::processEvents();
    ASSERT_TRUE(w.map->anim().zoom);
    EXPECT_EQ(w.map->anim().zoom->dir, -1);
    EXPECT_EQ(w.m.levels.size(), 1);
    w.run(0.3);
    saveTestImage(w.grab(true), "boxmap-zoom-out-dark");
    w.settle();
    EXPECT_EQ(w.m.backs, 1);
    EXPECT_TRUE(w.m.levels.isEmpty());
    EXPECT_EQ(w.map->anim().lvl.sig, w.m.levelSig());
    EXPECT_GE(w.map->anim().lvl.indexOf("f:/Library"), 0);
}

TEST(BoxMap, ADoubleBackWithinTheZoomEndsAtTheRightLevel)
{
    MapWindow w;
    w.driver->click(*w.map, w.centre("f:/Library"));
    w.settle();
    w.driver->click(*w.map, w.centre("f:/Library/Photos"));
    w.settle();
    ASSERT_EQ(w.m.levels.size(), 2);
    w.m.pressBack();
    QApplication::processEvents();
    w.run(0.2);
    w.m.pressBack(); // during the zoom: at once
    QApplication::processEvents();
    EXPECT_EQ(w.m.backs, 1);
    EXPECT_EQ(w.m.levels.size(), 1);
    w.settle();
    EXPECT_EQ(w.m.backs, 1); // the zoom's end does not pop another level
    EXPECT_EQ(w.m.levels.size(), 1);
    EXPECT_EQ(w.map->anim().lvl.sig, w.m.levelSig());
    EXPECT_GE(w.map->anim().lvl.indexOf("f:/Library/Mail"), 0);
}

TEST(BoxMap, BackWhileAnotherViewIsShownDoesNothing)
{
    MapWindow w;
    w.driver->click(*w.map, w.centre("f:/Library"));
    w.settle();
    w.m.mapShown = false;
    w.m.pressBack();
    QApplication::processEvents();
    EXPECT_FALSE(w.map->anim().zoom);
    EXPECT_EQ(w.m.backs, 0);
}

TEST(BoxMap, AnOpenRequestIsTakenAndZoomedInto)
{
    MapWindow w;
    w.m.openRequest = *w.map->anim().lvl.node("f:/Library");
    QApplication::processEvents();
    EXPECT_FALSE(w.m.openRequest.peek());
    EXPECT_EQ(w.m.opened, QStringList{"f:/Library"});
    EXPECT_TRUE(w.map->anim().zoom);
    w.settle();
    // A node without a box opens at once with the 0.4 s spring.
    w.m.openRequest = folderNode("elsewhere", 3);
    QApplication::processEvents();
    EXPECT_EQ(w.m.springs, QList<double>{0.4});
}

namespace {

// Opens Library with a click, goes Back and hides the map 0.2 s into the zoom out.
void leaveDuringAZoomOut(MapWindow& w)
{
    w.driver->click(*w.map, w.centre("f:/Library"));
    w.settle();
    w.m.pressBack();
    QApplication::processEvents();
    w.run(0.2);
    w.map->hide();
}

} // namespace

TEST(BoxMap, LeavingDuringAZoomOutStillGoesBack)
{
    MapWindow w;
    leaveDuringAZoomOut(w);
    EXPECT_EQ(w.m.backs, 1);
    w.settle(); // a late posted end does nothing
    EXPECT_EQ(w.m.backs, 1);
}

// The level the zoom out left behind is laid out when the map goes: shown
// again, its first paint, before any frame, finds every box in place.
TEST(BoxMap, ShownAgainAfterLeavingDuringAZoomOutItHasItsBoxes)
{
    MapWindow w;
    leaveDuringAZoomOut(w);
    w.map->show();
    ASSERT_TRUE(w.m.levels.isEmpty());
    QRectF all;
    for (const QRectF& r : w.map->anim().rects)
        all |= r;
    EXPECT_NEAR(all.width(), 800, 1e-6);
    EXPECT_NEAR(all.height(), 600, 1e-6);
    EXPECT_FALSE(w.box("f:/Library").isEmpty());
    saveTestImage(w.grab(false), "boxmap-shown-after-leaving-light");
    saveTestImage(w.grab(true), "boxmap-shown-after-leaving-dark");
}

TEST(BoxMap, NothingIsPaintedAtRest)
{
    MapWindow w;
    EXPECT_FALSE(w.map->running());
    const int before = w.counter.paints;
    w.run(1);
    w.run(1);
    EXPECT_EQ(w.counter.paints, before);
    EXPECT_FALSE(FrameClock::shared().running());
    // A change wakes it, and it sleeps again.
    w.m.minGB = 20;
    w.m.touch();
    QApplication::processEvents();
    EXPECT_TRUE(w.map->running());
    w.settle();
    EXPECT_FALSE(w.map->running());
    EXPECT_GT(w.counter.paints, before);
}

TEST(BoxMap, ANewSizePlansTheLevelAgain)
{
    MapWindow w;
    w.map->resize(400, 300);
    w.settle();
    QRectF all;
    for (const QRectF& r : w.map->anim().rects)
        all |= r;
    EXPECT_NEAR(all.width(), 400, 1e-6);
    EXPECT_NEAR(all.height(), 300, 1e-6);
    // The rows were planned for the new shape: no planned box is a sliver.
    const QRectF movie = w.box("f:/movie.mov");
    EXPECT_GE(std::min(movie.width(), movie.height()), 14);
}

} // namespace nookly
