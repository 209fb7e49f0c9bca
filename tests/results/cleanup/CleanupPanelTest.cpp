/*
 * Tests the cleanup panel on an AppModel from ModelFixture, whose services record what is
 * revealed. The panel builds one row per kind group, with ids like "k:cache", ticked at start. It
 * also builds one unticked row per review item under a "Your call" header that starts folded.
 * Ticks change the chosen list and the total, and the move button shows the total and is disabled
 * at zero. Only one row is open at a time, and the open row survives folding and rebuilds. The
 * move button opens a confirmation, and dismissing it changes nothing. The close button clears the
 * model's cleanup flag. Each test runs events with a ManualClock through settle.
 */
#include "PanelFixture.h"
#include "results/cleanup/CleanRow.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/cleanup/MoveButton.h"
#include "results/cleanup/SectionHeaders.h"

#include "platform/desktop/Appearance.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace nookly {
using namespace test;

namespace {

QList<Item> sampleItems()
{
    return {
        own("pip", 2.0, Advice::safe, Kind::cache),
        own("npm", 3.0, Advice::safe, Kind::cache),
        own("Thumbnails", 0.5, Advice::safe, Kind::cache),
        own("Yarn", 0.25, Advice::safe, Kind::cache),
        own("Old simulator", 4.0, Advice::safe, Kind::sims),
        own("Downloads/big.iso", 6.0, Advice::review, Kind::media),
        item("guest project", 1.5, Advice::review, Kind::code, "guest"),
        own("locked thing", 9.0, Advice::locked, Kind::system),
    };
}

// The panel in a window of the map screen's proportions.
struct PanelHost {
    QWidget window;
    CleanupPanel* panel;
    explicit PanelHost(AppModel& model)
    {
        // The panel sits at a fixed 420 by 680 place inside a larger window, so the click points
        // and grabbed rectangles stay the same in every test.
        window.resize(520, 760);
        panel = new CleanupPanel(model, &window);
        panel->setGeometry(40, 40, 420, 680);
    }
};

void settle(ManualClock& clock)
{
    // Advances the clock one second so animations end, then handles events twice so work posted
    // while handling the first batch also runs before the checks.
    clock.advance(1);
    QApplication::processEvents();
    QApplication::processEvents();
}

QPointF summaryPoint(const CleanRow&)
{
    // Every row's summary strip holds (60, 22), so the row argument is not needed.
    return {60, 22};
}

} // namespace

TEST(CleanupPanel, SectionsRowsAndStartingChoices)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);

    const auto& groups = host.panel->lists().groups;
    // Only caches and simulators have safe items, so there are two groups and the media and code
    // kinds get no group row.
    ASSERT_EQ(groups.size(), 2u);
    CleanRow* caches = host.panel->row("k:cache");
    ASSERT_NE(caches, nullptr);
    // The names are in size order: npm 3, pip 2 and Thumbnails 0.5, and Yarn at 0.25 becomes "and
    // 1 more".
    EXPECT_EQ(caches->content().why, "npm, pip, Thumbnails and 1 more");
    EXPECT_TRUE(caches->isOn());
    EXPECT_TRUE(caches->isVisible());
    // "Your call" starts folded with nothing added.
    ASSERT_NE(host.panel->callHeader(), nullptr);
    CleanRow* iso = host.panel->row(own("Downloads/big.iso", 0).id);
    ASSERT_NE(iso, nullptr);
    EXPECT_FALSE(iso->isVisible());
    EXPECT_FALSE(iso->isOn());
    // The total is 5.75 + 4.0. The button rounds it to one decimal, giving "9.8 GB".
    EXPECT_DOUBLE_EQ(host.panel->total(), 9.75);
    EXPECT_EQ(host.panel->moveButton()->totalText(), "9.8 GB");
    EXPECT_TRUE(host.panel->moveButton()->isEnabled());
}

TEST(CleanupPanel, TickingLeavesOutAndTheTotalFollows)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);

    CleanRow* caches = host.panel->row("k:cache");
    // Unticking caches leaves only the 4.0 simulator. The button text is checked only after
    // settle.
    driver.click(*caches->tickBox(), {11, 11});
    EXPECT_FALSE(caches->isOn());
    EXPECT_DOUBLE_EQ(host.panel->total(), 4.0);
    settle(clock);
    EXPECT_EQ(host.panel->moveButton()->totalText(), "4.0 GB");
    EXPECT_EQ(host.panel->openRow(), std::nullopt); // the tick box does not open the row

    CleanRow* sims = host.panel->row("k:sims");
    driver.click(*sims->tickBox(), {11, 11});
    // With both groups off nothing is chosen, so the total is 0 and the move button is disabled.
    EXPECT_EQ(host.panel->total(), 0);
    EXPECT_FALSE(host.panel->moveButton()->isEnabled());

    // Unfold "Your call" and add the guest's project: it follows the safe items.
    driver.click(*host.panel->callHeader(), {40, 26});
    settle(clock);
    // The id is built the same way as in sampleItems. The size differs (0 against 1.5) yet the row
    // is found, so the size plays no part in the id.
    const QString guest = item("guest project", 0, Advice::review, Kind::code, "guest").id;
    CleanRow* guestRow = host.panel->row(guest);
    ASSERT_TRUE(guestRow->isVisible());
    driver.click(*guestRow->tickBox(), {11, 11});
    EXPECT_DOUBLE_EQ(host.panel->total(), 1.5);
    EXPECT_EQ(host.panel->callHeader()->chosenText(), "1 chosen");
    driver.click(*caches->tickBox(), {11, 11});
    // Four caches plus the guest project make five, and the added review item comes after the safe
    // items.
    ASSERT_EQ(host.panel->chosen().size(), 5u);
    EXPECT_EQ(host.panel->chosen().back()->name, "guest project");
}

TEST(CleanupPanel, OneRowOpensAtATimeAndShowsItsRiskAndOwner)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);

    CleanRow* caches = host.panel->row("k:cache");
    driver.click(*caches, summaryPoint(*caches));
    settle(clock);
    EXPECT_EQ(host.panel->openRow(), QString("k:cache"));
    EXPECT_TRUE(caches->isOpen());
    EXPECT_EQ(caches->folderButton(), nullptr); // kind rows have no "Show in Folder"

    driver.click(*host.panel->callHeader(), {40, 26});
    settle(clock);
    const QString guest = item("guest project", 0, Advice::review, Kind::code, "guest").id;
    CleanRow* guestRow = host.panel->row(guest);
    driver.click(*guestRow, summaryPoint(*guestRow));
    settle(clock);
    // Opening the guest row shuts the caches row, because the panel keeps a single open row.
    EXPECT_FALSE(caches->isOpen());
    EXPECT_TRUE(guestRow->isOpen());
    EXPECT_EQ(guestRow->content().risk, 2);
    EXPECT_EQ(guestRow->content().owner, QString("guest"));
    EXPECT_EQ(guestRow->content().why, "What guest project is.");
    ASSERT_NE(guestRow->folderButton(), nullptr);
    driver.click(*guestRow->folderButton(), QPointF(guestRow->folderButton()->rect().center()));
    // The folder button reveals the item's path through the fixture's services, once per click.
    EXPECT_EQ(f.services.revealed, QStringList({"/home/guest/guest project"}));

    // Folding keeps the open row; unfolding shows it open again.
    driver.click(*host.panel->callHeader(), {40, 26});
    settle(clock);
    EXPECT_EQ(host.panel->openRow(), guest);
    driver.click(*host.panel->callHeader(), {40, 26});
    settle(clock);
    EXPECT_TRUE(guestRow->isVisible());
    EXPECT_TRUE(guestRow->isOpen());
    // The download's row carries risk 3, and the guest project's carries 2.
    EXPECT_EQ(host.panel->row(own("Downloads/big.iso", 0).id)->content().risk, 3);

    // Clicking the summary of the open row shuts it, so no row is open any more.
    driver.click(*guestRow, summaryPoint(*guestRow));
    EXPECT_EQ(host.panel->openRow(), std::nullopt);
}

TEST(CleanupPanel, NewItemsRebuildTheListsAndTheHeaderStillCountsWhatWasAdded)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);
    driver.click(*host.panel->callHeader(), {40, 26});
    settle(clock);
    const QString guest = item("guest project", 0, Advice::review, Kind::code, "guest").id;
    driver.click(*host.panel->row(guest)->tickBox(), {11, 11});
    // 9.75 from the safe groups plus 1.5 for the added guest project.
    EXPECT_DOUBLE_EQ(host.panel->total(), 11.25);

    // The guest's project leaves the results (moved elsewhere): its row goes,
    // the total drops it, but it was added, so the header still counts it.
    QList<Item> left = sampleItems();
    // New items reach the panel by assigning model.items. The settle that follows lets the panel
    // rebuild its lists and rows.
    left.removeIf([&](const Item& i) { return i.id == guest; });
    f.model.items = left;
    settle(clock);
    EXPECT_EQ(host.panel->row(guest), nullptr);
    // The total falls back to 9.75 because the added id no longer matches an item. The header
    // still counts it as chosen.
    EXPECT_DOUBLE_EQ(host.panel->total(), 9.75);
    EXPECT_EQ(host.panel->moveButton()->totalText(), "9.8 GB");
    EXPECT_EQ(host.panel->callHeader()->chosenText(), "1 chosen");
}

TEST(CleanupPanel, EmptySectionsAreAbsentAndTheButtonIsDisabled)
{
    ManualClock clock;
    // A keep item lands in no list, so neither groups nor the "Your call" header are built and the
    // total is zero.
    ModelFixture f({own("kept", 3, Advice::keep)});
    PanelHost host(f.model);
    WidgetDriver driver(host.window);
    EXPECT_EQ(host.panel->callHeader(), nullptr);
    EXPECT_TRUE(host.panel->lists().groups.empty());
    EXPECT_EQ(host.panel->moveButton()->totalText(), "0 MB");
    EXPECT_FALSE(host.panel->moveButton()->isEnabled());
    // Clicking the disabled button must not open a confirmation.
    driver.click(*host.panel->moveButton(), {100, 28});
    EXPECT_EQ(host.panel->confirmation(), nullptr);

    // Zero-sized items are chosen but nothing can be moved.
    ModelFixture zero({own("empty", 0)});
    PanelHost host2(zero.model);
    WidgetDriver driver2(host2.window);
    // The zero-sized item counts as chosen, but with a total of zero the button stays disabled.
    EXPECT_EQ(host2.panel->chosen().size(), 1u);
    EXPECT_FALSE(host2.panel->moveButton()->isEnabled());
}

TEST(CleanupPanel, CancelEscapeAndClosingTheDialogChangeNothing)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);
    // Unticking the simulators leaves the four caches, 5.75 GB, which the dialog title rounds to
    // 5.8.
    driver.click(*host.panel->row("k:sims")->tickBox(), {11, 11});

    // Each pass dismisses the dialog another way: the cancel button, the Escape key, then close().
    // After each one the dialog is gone, the cleanup flag is still set, and the tick and total are
    // unchanged.
    for (int way = 0; way < 3; ++way) {
        driver.click(*host.panel->moveButton(), {100, 28});
        ConfirmDialog* dialog = host.panel->confirmation();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), "Move 5.8 GB to the Trash?");
        EXPECT_EQ(dialog->message(), "4 items. You can put them back from the Trash.");
        if (way == 0)
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        QApplication::processEvents();
        EXPECT_EQ(host.panel->confirmation(), nullptr);
        EXPECT_TRUE(f.model.cleanup.peek());
        EXPECT_FALSE(host.panel->row("k:sims")->isOn());
        EXPECT_DOUBLE_EQ(host.panel->total(), 5.75);
    }
}

TEST(CleanupPanel, CloseButtonClearsTheFlag)
{
    ManualClock clock;
    ModelFixture f(sampleItems());
    PanelHost host(f.model);
    WidgetDriver driver(host.window);
    driver.click(*host.panel->closeButton(), QPointF(host.panel->closeButton()->rect().center()));
    EXPECT_FALSE(f.model.cleanup.peek());
}

TEST(CleanupPanel, Renderings)
{
    for (bool dark : {false, true}) {
        // This sets the app-wide appearance, so the loop ends by putting it back to automatic and
        // later tests see the default.
        Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
        ManualClock clock;
        ModelFixture f(sampleItems());
        PanelHost host(f.model);
        // The window is filled with a fixed colour behind the panel, so the saved images show the
        // panel against a known ground.
        QPalette p = host.window.palette();
        p.setColor(QPalette::Window, QColor(dark ? 0x3a3a40 : 0xb8c4d8));
        host.window.setPalette(p);
        host.window.setAutoFillBackground(true);
        WidgetDriver driver(host.window);
        settle(clock);
        const QImage shut = host.window.grab().toImage();
        saveTestImage(shut, dark ? "cleanup-panel-dark" : "cleanup-panel-light");
        // The safe groups come ticked, in ink; "Your call" starts folded.
        CleanRow* caches = host.panel->row("k:cache");
        ASSERT_NE(caches, nullptr);
        EXPECT_TRUE(hasInk(shut, rectIn(host.window, *caches)));
        const QString downloads = own("Downloads/big.iso", 6.0, Advice::review, Kind::media).id;
        // While "Your call" is folded, the download's row either does not exist or is hidden.
        EXPECT_TRUE(host.panel->row(downloads) == nullptr || !host.panel->row(downloads)->isVisible());

        driver.click(*host.panel->callHeader(), {40, 26});
        // The caches row is fetched again after the header click instead of reusing the earlier
        // pointer.
        caches = host.panel->row("k:cache");
        driver.click(*caches, {60, 22});
        settle(clock);
        const QString guest = item("guest project", 0, Advice::review, Kind::code, "guest").id;
        driver.click(*host.panel->row(guest)->tickBox(), {11, 11});
        driver.click(*host.panel->row(guest), {60, 22});
        settle(clock);
        const QImage open = host.window.grab().toImage();
        saveTestImage(open, dark ? "cleanup-panel-open-dark" : "cleanup-panel-open-light");

        // The ticked guest row's box is filled like the safe group's, the
        // unticked download's is not; the opened guest row shows its detail.
        const auto inBox = [&](const QString& id) {
            const QAbstractButton& box = *host.panel->row(id)->tickBox();
            return colourAt(open, host.window, box, {box.width() / 2.0, 0.25 * box.height()}).rgb();
        };
        ASSERT_NE(host.panel->row(downloads), nullptr);
        // The ticked guest row's box matches the ticked caches group's fill, and the unticked
        // download's box differs from it.
        EXPECT_EQ(inBox(guest), inBox("k:cache"));
        EXPECT_NE(inBox(downloads), inBox("k:cache"));
        // The open guest row, showing its detail, is taller than the shut download row.
        EXPECT_GT(host.panel->row(guest)->height(), host.panel->row(downloads)->height());
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

} // namespace nookly
