#include "ShellFixture.h"

#include "results/boxmap/BoxMap.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/shell/MapHero.h"
#include "results/shell/MapScreen.h"
#include "style/controls/FaceButton.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

MapScreen& mapOf(ShellScreen& s)
{
    return *qobject_cast<MapScreen*>(s.shell->content());
}

} // namespace

TEST(MapHero, TheFreeSpaceFigure)
{
    const std::pair<double, const char*> cases[] = {
        {99.96, "100.0"}, {100.4, "100"}, {100.5, "101"}, {12.34, "12.3"}, {0, "0.0"}, {413.6, "414"}};
    for (const auto& [gb, text] : cases)
        EXPECT_EQ(freeFigure(gb), QString::fromLatin1(text)) << gb;
}

TEST(MapScreen, TheHeadlineShowsTheDisk)
{
    ShellScreen s;
    MapHero& hero = *mapOf(s).hero();
    EXPECT_EQ(hero.figure()->figure(), "414");
    EXPECT_EQ(hero.figure()->totalText(), "of 926 GB");
    // The column sits 32 pt in and 26 pt below the top of the screen.
    EXPECT_EQ(hero.geometry().topLeft(), QPoint(32, 26));

    s.m->disk = DiskInfo{926, 500, 99.96};
    s.settle();
    EXPECT_EQ(hero.figure()->figure(), "100.0");
}

TEST(MapScreen, CleanUpOffersWhatIsReady)
{
    struct Case {
        QList<Item> items;
        bool button;
        QString detail;
    };
    const Case cases[] = {
        {ShellScreen::sampleItems(), true, "20.5 GB ready"},
        // Only a removable "Your call" item: the button without a detail.
        {{ShellScreen::item("/home/me/Videos/a", "me", Kind::media, 3, Advice::review)}, true, {}},
        // Nothing the panel could propose: no button.
        {{ShellScreen::item("/home/me/Videos/a", "me", Kind::media, 3, Advice::review, false),
          ShellScreen::item("/home/me/Music", "me", Kind::media, 3, Advice::keep)},
         false, {}},
    };
    for (const Case& c : cases) {
        ShellScreen s(1.5, c.items);
        MapHero& hero = *mapOf(s).hero();
        EXPECT_EQ(hero.cleanUpButton()->isVisible(), c.button);
        EXPECT_EQ(hero.cleanUpButton()->detail(), c.detail);
        // The headline keeps its place either way.
        EXPECT_EQ(hero.figure()->x(), 0);
    }
}

TEST(MapScreen, CleanUpBringsThePanelAndAClickBesideItOnlyClosesIt)
{
    ShellScreen s;
    MapScreen& map = mapOf(s);
    AccentButton& button = *map.hero()->cleanUpButton();
    s.driver->click(button, QRectF(button.rect()).center());
    s.settle();
    EXPECT_TRUE(s.m->cleanup.peek());
    EXPECT_FALSE(map.hero()->cleanUpShown()); // faded out while the panel shows
    auto* panel = qobject_cast<CleanupPanel*>(map.cleanupPanel());
    ASSERT_NE(panel, nullptr);
    // At the trailing edge, 372 pt wide with 24 pt around it.
    EXPECT_EQ(panel->geometry(), QRect(1280 - 24 - 372, 24, 372, map.height() - 48));

    // A click on the map beside the panel closes it and neither opens nor selects.
    const QList<DiskLevel> stack = s.m->stack.peek();
    BoxMap& boxes = *map.boxMap();
    s.driver->click(boxes, QPointF(60, 60));
    s.settle();
    EXPECT_FALSE(s.m->cleanup.peek());
    EXPECT_EQ(s.m->stack.peek(), stack);
    EXPECT_FALSE(s.m->drawer.peek().has_value());
    EXPECT_TRUE(s.m->selection.peek().isEmpty());
    EXPECT_EQ(map.cleanupPanel(), nullptr); // gone once it has left
    EXPECT_TRUE(map.hero()->cleanUpShown());

    // The same click now reaches the map.
    s.driver->click(boxes, QPointF(60, 60));
    s.settle(2);
    EXPECT_TRUE(s.m->stack.peek() != stack || s.m->drawer.peek().has_value());
}

TEST(MapScreen, CleanUpStepsAsideWhileTheDrawerShows)
{
    ShellScreen s;
    MapScreen& map = mapOf(s);
    s.m->drawer = s.node("/home/me/Projects/app");
    s.settle();
    AccentButton& button = *map.hero()->cleanUpButton();
    EXPECT_FALSE(map.hero()->cleanUpShown());
    EXPECT_TRUE(button.testAttribute(Qt::WA_TransparentForMouseEvents));
    s.m->drawer = std::nullopt;
    s.settle();
    EXPECT_TRUE(map.hero()->cleanUpShown());
}
