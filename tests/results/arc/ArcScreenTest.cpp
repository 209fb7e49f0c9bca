#include "ArcTestNodes.h"
#include "FakeArcModel.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include "platform/desktop/Appearance.h"
#include "results/arc/ArcScreen.h"
#include "results/arc/HitTest.h"
#include "style/Color.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace nookly;
using namespace nookly::test;

namespace {

struct Screen {
    ManualClock clock;
    FakeArcModel model;
    std::unique_ptr<ArcScreen> screen;
    std::unique_ptr<WidgetDriver> driver;

    explicit Screen(QList<Node> root = folders(6))
    {
        model.levels = {root};
        screen = std::make_unique<ArcScreen>(model);
        screen->resize(1280, 824);
        driver = std::make_unique<WidgetDriver>(*screen);
    }

    ArcCanvas& canvas() { return screen->canvas(); }
    ArcState& arc() { return screen->arc(); }

    // Runs frames until the canvas rests (the queued pause check included).
    int rest(int limit = 600)
    {
        int frames = 0;
        while (frames < limit) {
            clock.advance(1.0 / 60);
            QApplication::processEvents();
            ++frames;
            if (!canvas().running())
                break;
        }
        return frames;
    }

    // The middle of a block's outline, in the canvas's coordinates.
    QPointF centreOf(const QString& id)
    {
        for (const ArcHull& h : arc().hulls)
            if (h.id == id) {
                QPointF c;
                for (QPointF p : h.outline)
                    c += p / double(h.outline.size());
                return c;
            }
        ADD_FAILURE() << "no outline for " << id.toStdString();
        return {};
    }

    // A point of the block that the hit test gives to it (a neighbour may cover
    // its middle).
    QPointF pointOn(const QString& id)
    {
        const QPointF c = centreOf(id);
        for (const ArcHull& h : arc().hulls)
            if (h.id == id)
                for (QPointF v : h.outline)
                    for (double t : {0.0, 0.3, 0.6})
                        if (const QPointF p = c + (v - c) * t; hitTest(arc().hulls, p) == id)
                            return p;
        ADD_FAILURE() << "no point of its own for " << id.toStdString();
        return c;
    }

    void hover(const QString& id)
    {
        driver->move(canvas(), pointOn(id));
        rest();
    }
};

} // namespace

TEST(ArcScreen, HoverLabelsABlockAndShowsItsBar)
{
    Screen s;
    s.rest();
    const Node& first = s.model.levels[0][0];
    s.hover(first.id);
    EXPECT_EQ(s.arc().focus, first.id);
    ASSERT_TRUE(s.arc().actions.contains(first.id));
    EXPECT_FALSE(s.arc().actions[first.id].info.isNull()); // a folder: three buttons
    EXPECT_DOUBLE_EQ(s.arc().blocks[first.id].hv, 1.0);

    // Onto the bar: the focus stays; leaving the canvas drops it.
    s.driver->move(s.canvas(), s.arc().actions[first.id].trash.center());
    s.rest();
    EXPECT_EQ(s.arc().focus, first.id);
    s.driver->leave();
    s.rest();
    EXPECT_FALSE(s.arc().focus);
}

TEST(ArcScreen, TheBarsButtonsAskToDeleteShowDetailsAndReveal)
{
    Screen s;
    s.rest();
    const Node first = s.model.levels[0][0];
    s.hover(first.id);
    const ArcActions a = s.arc().actions[first.id];

    s.driver->click(s.canvas(), a.trash.center());
    EXPECT_EQ(s.model.asked, QStringList{first.id});
    s.driver->click(s.canvas(), a.info.center());
    EXPECT_EQ(s.model.inspected, QStringList{first.id});
    s.driver->click(s.canvas(), a.finder.center());
    EXPECT_EQ(s.model.revealed, QStringList{first.path});

    // A block that may not go: its reason as a toast, no question.
    s.model.reasons[first.id] = QStringLiteral("Holds your Vault");
    s.driver->click(s.canvas(), a.trash.center());
    EXPECT_EQ(s.model.flashed, QStringList{QStringLiteral("Holds your Vault")});
    EXPECT_EQ(s.model.asked.size(), 1);
}

TEST(ArcScreen, AClickOnAFolderPlaysTheExitThenOpensIt)
{
    Screen s;
    s.rest();
    const Node first = s.model.levels[0][0];
    s.model.inside[first.id] = {file(QStringLiteral("inner1"), 2), file(QStringLiteral("inner2"), 1)};
    s.driver->click(s.canvas(), s.pointOn(first.id));
    EXPECT_TRUE(s.arc().leaving);
    EXPECT_TRUE(s.model.opened.isEmpty()); // not before the blocks are gone
    s.clock.advance(1.0 / 60);
    EXPECT_TRUE(s.model.opened.isEmpty());
    s.rest();
    EXPECT_EQ(s.model.opened, QStringList{first.id});
    EXPECT_EQ(s.arc().blocks.size(), 2);
    EXPECT_TRUE(s.arc().blocks.contains(QStringLiteral("f:/home/me/inner1")));
}

TEST(ArcScreen, AClickOnAFileShowsItWithoutAnExit)
{
    Screen s({file(QStringLiteral("movie"), 4), folder(QStringLiteral("dir"), 2)});
    s.rest();
    s.driver->click(s.canvas(), s.pointOn(QStringLiteral("f:/home/me/movie")));
    EXPECT_FALSE(s.arc().leaving);
    EXPECT_EQ(s.model.opened, QStringList{QStringLiteral("f:/home/me/movie")});
    EXPECT_TRUE(s.model.drawer);
    // A click on empty canvas closes the drawer.
    s.driver->click(s.canvas(), QPointF(5, 5));
    EXPECT_FALSE(s.model.drawer);
}

TEST(ArcScreen, BackPlaysTheExitAndADoubleBackGoesUpOneLevel)
{
    Screen s;
    const Node first = s.model.levels[0][0];
    s.model.levels.append(QList<Node>{file(QStringLiteral("deep"), 1)});
    s.model.levels.append(QList<Node>{file(QStringLiteral("deeper"), 1)});
    s.screen->refresh();
    s.rest();

    ++s.model.backTick;
    s.screen->refresh();
    ++s.model.backTick; // a second Back while the first one's exit plays
    s.screen->refresh();
    s.rest();
    EXPECT_EQ(s.model.backs, 1);
    EXPECT_EQ(s.model.levels.size(), 2);
    EXPECT_TRUE(s.arc().blocks.contains(QStringLiteral("f:/home/me/deep")));

    // Not while another view is shown.
    s.model.arcShown = false;
    ++s.model.backTick;
    s.screen->refresh();
    EXPECT_FALSE(s.arc().leaving);
    (void)first;
}

// Back at the top leaves the model's nodes as they were: after the exit, the
// view used to stay empty, since no change of nodes ever came.
TEST(ArcScreen, AnExitThatChangesNothingBringsTheBlocksBack)
{
    Screen s;
    s.rest();
    ++s.model.backTick;
    s.screen->refresh();
    s.rest();
    EXPECT_EQ(s.model.backs, 1);
    EXPECT_EQ(s.arc().blocks.size(), 6);
    EXPECT_EQ(s.arc().nodes.size(), 6);
    for (const ArcBlock& b : std::as_const(s.arc().blocks))
        EXPECT_EQ(b.w, 1.0);
}

TEST(ArcScreen, CtrlClickSelectsButNeverTheBucket)
{
    QList<Node> many = folders(15);
    Screen s(many);
    s.rest();
    ASSERT_EQ(s.screen->nodes().size(), 14);
    const QString bucketId = QStringLiteral("others-0");
    const Node first = many[0];

    QTest::mouseClick(s.driver->window(), Qt::LeftButton, Qt::ControlModifier,
                      s.driver->at(s.canvas(), s.pointOn(first.id)));
    QApplication::processEvents();
    EXPECT_EQ(s.model.toggled, QStringList{first.id});
    EXPECT_TRUE(s.model.opened.isEmpty());
    EXPECT_FALSE(s.arc().leaving);

    QTest::mouseClick(s.driver->window(), Qt::LeftButton, Qt::ControlModifier,
                      s.driver->at(s.canvas(), s.pointOn(bucketId)));
    QApplication::processEvents();
    EXPECT_EQ(s.model.toggled, QStringList{first.id});
}

// After a resize the camera refits over many frames. The pause used to be
// decided on the previous frame's camera, so frames stopped after one step
// with the picture overflowing.
TEST(ArcScreen, AResizeGlidesTheCameraToItsNewFit)
{
    Screen s;
    s.rest();
    const ArcFit before = *s.arc().fit;
    s.screen->resize(700, 500);
    QApplication::processEvents();
    const int frames = s.rest();
    EXPECT_GT(frames, 20);
    const ArcFit after = *s.arc().fit;
    EXPECT_LT(after.s, before.s);
    const ArcFit target = fitTarget(
        [&] {
            QList<ArcBlock> list;
            for (const ArcBlock& b : std::as_const(s.arc().blocks))
                list.append(b);
            std::sort(list.begin(), list.end(), [](const ArcBlock& a, const ArcBlock& b) { return a.ord < b.ord; });
            return list;
        }(),
        false, QSizeF(s.canvas().size()));
    EXPECT_NEAR(after.s, target.s, 0.0005);
    EXPECT_NEAR(after.x, target.x, 0.3);
}

TEST(ArcScreen, NoFramesAtRest)
{
    Screen s;
    s.rest();
    const long long drawn = s.canvas().framesDrawn();
    s.clock.advance(1.0);
    QApplication::processEvents();
    EXPECT_EQ(s.canvas().framesDrawn(), drawn);
    EXPECT_FALSE(s.canvas().running());
}

// The frame that finds everything at rest stops the shared clock itself. The
// pause used to wait for a queued check, and the clock learnt of it only at
// its next tick: one tick after every rest, and ticks for as long as nothing
// ran the queue.
TEST(ArcScreen, TheClockSleepsWithTheFrameThatComesToRest)
{
    const struct {
        const char* what;
        QList<Node> level;
        std::function<void(Screen&)> start;
    } cases[] = {
        {"a lone block grows in", {folder(QStringLiteral("solo"), 3)}, [](Screen&) {}},
        {"a hover", folders(6),
         [](Screen& s) {
             s.rest();
             s.driver->move(s.canvas(), s.pointOn(s.model.levels[0][0].id));
         }},
        {"an exit and the blocks' return", folders(6),
         [](Screen& s) {
             s.rest();
             ++s.model.backTick;
             s.screen->refresh();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s(c.level);
        c.start(s);
        ASSERT_TRUE(FrameClock::shared().running());
        int frames = 0;
        for (;;) {
            s.clock.advance(1.0 / 60);
            ++frames;
            // The resting frame itself stops the clock, before anything queued runs.
            if (!s.canvas().running()) {
                EXPECT_FALSE(FrameClock::shared().running()) << "after " << frames << " frames";
            }
            QApplication::processEvents(); // an exit's action runs here and starts frames again
            if (!s.canvas().running() || frames >= 2000)
                break;
        }
        EXPECT_LT(frames, 2000);
        EXPECT_FALSE(FrameClock::shared().running()) << "after " << frames << " frames";
        EXPECT_EQ(FrameClock::shared().subscribers(), 0);
        const long long drawn = s.canvas().framesDrawn();
        s.clock.advance(1.0);
        QApplication::processEvents();
        EXPECT_EQ(s.canvas().framesDrawn(), drawn);
    }
}

// The canvas is opaque, so nothing beneath it is painted: its frames paint the
// background themselves, in either appearance.
TEST(ArcScreen, TheCanvasPaintsItsOwnBackground)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const Appearance::Scope look(dark);
        Screen s;
        s.rest();
        const QImage frame = s.canvas().grab().toImage();
        const QColor background = Color::canvas.resolve(dark);
        for (QPoint corner : {QPoint(0, 0), QPoint(frame.width() - 1, frame.height() - 1)})
            EXPECT_EQ(frame.pixelColor(corner).rgb(), background.rgb()) << corner.x() << "," << corner.y();
    }
}
