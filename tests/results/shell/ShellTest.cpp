/*
 * Drives the results shell through ShellScreen. Each test builds a fresh window on fake services,
 * changes the model directly or clicks through the WidgetDriver, then calls settle so observers
 * deliver and the hand-driven clock runs frames before the model and widgets are checked. Model
 * values are read with peek. Widgets are looked up again after a change, because the content
 * screen and the selection bar are destroyed and rebuilt rather than hidden.
 */
#include "ShellFixture.h"

#include "results/arc/ArcScreen.h"
#include "results/boxmap/BoxMap.h"
#include "results/list/SafeList.h"
#include "results/shell/MapHero.h"
#include "results/shell/MapScreen.h"
#include "results/shell/SelectionBar.h"
#include "results/shell/TopBar.h"
#include "style/LogoShape.h"
#include "style/controls/FaceButton.h"
#include "style/controls/SoftDangerButton.h"
#include "style/controls/TextButton.h"

#include <QPointer>

#include "style/TestImages.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// Clicks the centre of segment `index` in the top bar's view switch, then settles so the shell can
// replace its content. The tests below use 0 for map, 1 for arc and 2 for list.
void clickSegment(ShellScreen& s, int index)
{
    SegmentedBase& control = *s.shell->topBar()->viewSwitch();
    s.driver->click(control, control.segmentRect(index).center());
    s.settle();
}

// Treats a null widget and a hidden one alike, so an absent button and a hidden one both read as
// not shown.
bool shown(const QWidget* w)
{
    return w && w->isVisible();
}

} // namespace

TEST(ResultsShell, TheViewSwitchMakesANewScreenEachTime)
{
    ShellScreen s;
    QPointer<QWidget> first = s.shell->content();
    ASSERT_NE(qobject_cast<MapScreen*>(first.data()), nullptr);
    // The map fills the window below the top bar. With the bar 56 tall, that is (0, 56, 1280,
    // 824).
    EXPECT_EQ(first->geometry(), QRect(0, TopBar::kHeight, 1280, 880 - TopBar::kHeight));

    clickSegment(s, 1);
    EXPECT_EQ(s.m->view.peek(), AppModel::View3::arc);
    // QPointer turns null only when the widget is deleted, which tells destruction apart from
    // hiding.
    EXPECT_TRUE(first.isNull()); // the map screen is gone, not hidden
    ASSERT_NE(qobject_cast<ArcScreen*>(s.shell->content()), nullptr);

    clickSegment(s, 2);
    EXPECT_EQ(s.m->view.peek(), AppModel::View3::list);
    EXPECT_NE(qobject_cast<SafeList*>(s.shell->content()), nullptr);

    clickSegment(s, 0);
    auto* again = qobject_cast<MapScreen*>(s.shell->content());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(s.shell->switching());

    // A change made elsewhere moves the switch too.
    s.m->view = AppModel::View3::arc;
    s.settle();
    // The view is set on the model with no click, yet the pill must still move: its centre lands
    // within half a point of segment 1's frame.
    ASSERT_TRUE(s.shell->topBar()->viewSwitch()->pill());
    EXPECT_NEAR(s.shell->topBar()->viewSwitch()->pill()->center().x(),
                s.shell->topBar()->viewSwitch()->segmentFrame(1).center().x(), 0.5);
    ASSERT_NE(qobject_cast<ArcScreen*>(s.shell->content()), nullptr);
}

TEST(ResultsShell, EscapeClosesThePanelFirstThenClearsTheSelection)
{
    ShellScreen s;
    s.m->toggleSelect(s.node("/home/me/.cache/pip"));
    s.m->cleanup = true;
    s.settle();

    s.escape();
    EXPECT_FALSE(s.m->cleanup.peek());
    // The first Escape closes only the panel, so the one selected item survives until the second
    // Escape.
    EXPECT_EQ(s.m->selection.peek().size(), 1);

    s.escape();
    EXPECT_TRUE(s.m->selection.peek().isEmpty());

    // Nothing selected, no panel: nothing changes, the drawer included.
    s.m->drawer = s.node("/home/me/Projects/app");
    s.settle();
    s.escape();
    EXPECT_TRUE(s.m->drawer.peek().has_value());
    EXPECT_FALSE(s.m->cleanup.peek());
}

TEST(ResultsShell, EmptyTrashShowsOnlyAboveOneHundredthOfAGigabyte)
{
    struct Case {
        double gb;
        bool shown;
        QString tip;
    };
    // The cases bracket the threshold. 0.0101 GB shows as "10 MB", but 0.01 itself is hidden, so
    // the rule is strictly greater than 0.01.
    for (const Case& c : {Case{0.02, true, "20 MB in the Trash"}, Case{0.0101, true, "10 MB in the Trash"},
                          Case{0.01, false, {}}, Case{0, false, {}}}) {
        // Each case builds its own screen, because the trash size goes into the fake services
        // before the shell opens.
        ShellScreen s(c.gb);
        TextButton* button = s.shell->topBar()->emptyTrashButton();
        EXPECT_EQ(shown(button), c.shown) << c.gb;
        if (c.shown) {
            EXPECT_EQ(button->toolTip(), c.tip);
            s.driver->click(*button, QRectF(button->rect()).center());
            EXPECT_TRUE(s.m->confirmEmpty.peek());
        }
        // Absent, it takes no room: "Scan again" moves up against the gear.
        const int gap = s.shell->topBar()->settingsButton()->x() - s.shell->topBar()->scanAgainButton()->geometry().right();
        EXPECT_LE(gap, 6);
    }
}

TEST(ResultsShell, TheTrashFigureComesAndGoesWithTheModel)
{
    ShellScreen s(0.5);
    TextButton* button = s.shell->topBar()->emptyTrashButton();
    EXPECT_TRUE(shown(button));
    // Assigning the model value is enough; settle lets the top bar observe it and hide or show the
    // button.
    s.m->trash = 0.0;
    s.settle();
    EXPECT_FALSE(shown(button));
    s.m->trash = 3.0;
    s.settle();
    EXPECT_TRUE(shown(button));
    EXPECT_EQ(button->toolTip(), "3.0 GB in the Trash");
}

TEST(ResultsShell, ScanAgainClosesTheDrawerAndGoesBackToTheStart)
{
    ShellScreen s;
    s.m->drawer = s.node("/home/me/Projects/app");
    s.settle();
    TextButton* again = s.shell->topBar()->scanAgainButton();
    s.driver->click(*again, QRectF(again->rect()).center());
    EXPECT_FALSE(s.m->drawer.peek().has_value());
    EXPECT_EQ(s.m->phase.peek(), AppModel::Phase::start);
    // Going back to the start phase keeps the items, and the drawer is cleared at the same click.
    EXPECT_FALSE(s.m->items.peek().isEmpty()); // the results stay held

    GearButton* gear = s.shell->topBar()->settingsButton();
    s.driver->click(*gear, QRectF(gear->rect()).center());
    // The counter grows through the callback that ShellHost::open hands to ResultsShell.
    EXPECT_EQ(s.settingsOpened, 1);
    EXPECT_EQ(gear->toolTip(), "Settings");
}

TEST(ResultsShell, TheTopBarKeepsNoRoomForWindowButtons)
{
    ShellScreen s;
    TopBar& bar = *s.shell->topBar();
    EXPECT_EQ(bar.geometry(), QRect(0, 0, 1280, 56));
    EXPECT_LT(bar.logo()->x(), 96);
    // The switch sits in the bar's middle, whatever the buttons beside it.
    EXPECT_NEAR(bar.viewSwitch()->geometry().center().x(), 640, 1);
    // right() + 1 is the exclusive edge, so the gear ends at 1264, 16 points from the window's
    // right side.
    EXPECT_EQ(bar.settingsButton()->geometry().right() + 1, 1280 - 16);
}

TEST(ResultsShell, TheSelectionBarFollowsTheSelectionButNotOverTheList)
{
    ShellScreen s;
    EXPECT_EQ(s.shell->selectionBar(), nullptr);
    Item half = ShellScreen::item("/home/me/half", "me", Kind::cache, 0.5, Advice::safe);
    // A node made by hand for an item not in the model. Its 0.5 GB reads as "512 MB", so 1 GB
    // counts as 1024 MB.
    s.m->toggleSelect(Node("i:x", "half", 0.5, Kind::cache, "/home/me/half", false, 1, half));
    s.settle();
    SelectionBar* bar = s.shell->selectionBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->summary()->text(), QStringLiteral("1 selected \u00B7 512 MB"));
    // Bottom centre, the capsule 22 pt above the bottom edge.
    const QRect capsule = bar->capsuleRect().toRect().translated(bar->pos());
    // The exclusive bottom edge is 858, which is 880 - 22.
    EXPECT_EQ(capsule.bottom() + 1, 880 - 22);
    EXPECT_NEAR(capsule.center().x(), 640, 1);

    // The model changes the selection inside its spring: the figures roll.
    s.m->toggleSelect(s.node("/home/me/Videos/holiday"));
    // settle(0) delivers the change without advancing the clock. The text already holds the new
    // totals (0.5 + 42.7 = 43.2 GB) while the roll is still under way.
    s.settle(0);
    EXPECT_EQ(bar->summary()->text(), QStringLiteral("2 selected \u00B7 43.2 GB"));
    EXPECT_LT(bar->summary()->rollProgress(), 1);
    s.settle(0.06);
    saveTestImage(bar->grab().toImage(), QStringLiteral("selection-bar-rolling"));
    s.settle();
    EXPECT_EQ(bar->summary()->rollProgress(), 1);

    // In the list view the bar is removed but both selected items stay. Back in arc a new bar is
    // made, so `bar` is fetched again before clicking.
    s.m->view = AppModel::View3::list;
    s.settle();
    EXPECT_EQ(s.shell->selectionBar(), nullptr);
    EXPECT_EQ(s.m->selection.peek().size(), 2);
    s.m->view = AppModel::View3::arc;
    s.settle();
    ASSERT_NE(s.shell->selectionBar(), nullptr);

    // "Move to Trash" only asks; "Clear" empties the selection and the bar leaves.
    bar = s.shell->selectionBar();
    s.driver->click(*bar->moveButton(), QRectF(bar->moveButton()->rect()).center());
    EXPECT_TRUE(s.m->confirmSelection.peek());
    EXPECT_EQ(s.m->selection.peek().size(), 2);
    // Move to Trash only raises the confirmation. It is cleared by hand so the Clear click below
    // acts alone.
    s.m->confirmSelection = false;
    s.settle();
    s.driver->click(*bar->clearButton(), QRectF(bar->clearButton()->rect()).center());
    s.settle();
    EXPECT_TRUE(s.m->selection.peek().isEmpty());
    EXPECT_EQ(s.shell->selectionBar(), nullptr);
}
