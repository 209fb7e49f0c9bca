/*
 * Checks the results toolbar, Controls, placed in a ControlHost over a filled model and driven by
 * real clicks. It covers how reclicking the browse switch resets filters, the item count against
 * the slider's size floor, and whether the safety menu shows an account section. It also saves
 * light and dark renderings, with the kinds and safety popovers open.
 */
#include "ResultsFixture.h"
#include "results/menus/KindsMenu.h"
#include "results/menus/MenuButton.h"
#include "results/menus/MenuRow.h"
#include "results/menus/SafetyFilter.h"
#include "results/toolbar/BackButton.h"
#include "results/toolbar/Breadcrumbs.h"
#include "results/toolbar/Controls.h"
#include "platform/desktop/Appearance.h"
#include "style/ControlHost.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// The toolbar over a filled model, in a window, driven by real clicks.
struct Toolbar : ResultsFixture {
    ManualClock clock;
    // The constructor's member initializer replaces this default one, so the dark argument does
    // reach the host.
    ControlHost host{false, QBoxLayout::TopToBottom, {16, 16, 16, 420}};
    Controls* controls;
    std::optional<WidgetDriver> driver;

    explicit Toolbar(bool dark = false) : host(dark, QBoxLayout::TopToBottom, {16, 16, 16, 420})
    {
        fill();
        // host.add returns the widget it placed, and keeping that pointer lets tests reach the
        // menus, the switch and the count.
        controls = host.add(new Controls(m));
        host.window.resize(1180, 560);
        driver.emplace(host.window);
        // Settling here means every test starts from a toolbar that already shows the filled
        // model.
        settle();
    }
    // Lets observers deliver and springs finish.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        clock.advance(1);
    }
    void click(QWidget& w, QPointF at)
    {
        driver->click(w, at);
        settle();
    }
    KindsMenu& openKinds()
    {
        // The click at (20, 18) opens the popover. Its content is then cast to KindsMenu, so the
        // popover must be holding one.
        click(*controls->kindsMenu(), {20, 18});
        return *qobject_cast<KindsMenu*>(controls->kindsMenu()->popover()->content());
    }
    SafetyFilter& openSafety()
    {
        click(*controls->filterMenu(), {20, 18});
        return *qobject_cast<SafetyFilter*>(controls->filterMenu()->popover()->content());
    }
    // A click inside an open popover.
    void clickIn(MenuButton& menu, QWidget& row)
    {
        // This driver is rooted at the popover that holds row, rather than at host.window.
        WidgetDriver inside(*menu.popover());
        inside.click(row, {40, 15});
        settle();
    }
    // Clicks the centre of the segment's rect. The tests use index 0 for Folders and index 1 for
    // Files.
    void clickSegment(int index) { click(*controls->browseSwitch(), controls->browseSwitch()->segmentRect(index).center()); }
    QString kindsFaceText() const
    {
        return qobject_cast<KindsFaceView*>(controls->kindsMenu()->content())->look().text;
    }
    FilterFaceLook filterFace() const
    {
        return qobject_cast<FilterFaceView*>(controls->filterMenu()->content())->look();
    }
};

} // namespace

TEST(SafetyFilter, OneAccountShowsNoAccountSection)
{
    ResultsFixture f;
    f.m.items = {ResultsFixture::item("/home/me/a", "me", Kind::cache, 2, Advice::safe)};
    SafetyFilter menu(f.m);
    QCoreApplication::processEvents();
    // With every item owned by "me", either there are no account rows or the first one is hidden.
    EXPECT_TRUE(menu.accountRows().empty() || !menu.accountRows()[0]->isVisibleTo(&menu));
    // The true argument builds the accounts form of the menu, which has no safety rows.
    SafetyFilter accounts(f.m, true);
    EXPECT_TRUE(accounts.safetyRows().empty());
}

TEST(Controls, ReclickingFoldersResetsKindAndSafetyButKeepsTheOwner)
{
    Toolbar t;
    t.m.kinds = QSet<Kind>{Kind::media};
    t.m.safety = QStringLiteral("keep");
    t.m.owner = QStringLiteral("bob");
    t.m.browse = QStringLiteral("folders");
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("Music")};
    t.m.drawer = Node("f:/x", "x", 1, Kind::media, "/x");
    t.settle();

    // Reclicking the Folders segment that is already chosen clears kinds, sets safety to "all",
    // empties the stack and closes the drawer. The owner stays "bob".
    t.clickSegment(0); // "Folders", already chosen
    EXPECT_EQ(t.m.browse.peek(), "folders");
    EXPECT_FALSE(t.m.kinds.peek());
    EXPECT_EQ(t.m.safety.peek(), "all");
    EXPECT_EQ(t.m.owner.peek(), QString("bob"));
    EXPECT_TRUE(t.m.stack.peek().isEmpty());
    EXPECT_FALSE(t.m.drawer.peek());

    // Files keeps every filter, and still returns to the root and closes the drawer.
    t.m.kinds = QSet<Kind>{Kind::media};
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("Music")};
    t.m.drawer = Node("f:/x", "x", 1, Kind::media, "/x");
    // The first click switches to Files and the second reclicks it. kinds survive both clicks.
    t.clickSegment(1);
    t.clickSegment(1);
    EXPECT_EQ(t.m.browse.peek(), "files");
    EXPECT_EQ(t.m.kinds.peek(), QSet<Kind>{Kind::media});
    EXPECT_TRUE(t.m.stack.peek().isEmpty());
    EXPECT_FALSE(t.m.drawer.peek());
}

TEST(Controls, CountsWhatTheLevelShowsAboveTheFloor)
{
    Toolbar t;
    const QList<Node> nodes{Node("f:/a", "a", 5, Kind::media, "/a", true), Node("f:/b", "b", 0.02, Kind::media, "/b"),
                            Node("f:/c", "c", 0.5, Kind::media, "/c")};
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("x", nodes)};
    t.settle();
    EXPECT_EQ(t.controls->countText(), "3 of 3 items"); // a node at the floor counts
    t.m.slider = 60; // 0.02 x 10^2.04 = 2.2 GB
    t.settle();
    // At the 2.2 GB floor only a at 5 GB counts; b at 0.02 GB and c at 0.5 GB fall below it.
    EXPECT_EQ(t.controls->countText(), "1 of 3 items");
    t.m.slider = 100;
    t.settle();
    // At slider 100 the floor passes a's 5 GB, so no node counts.
    EXPECT_EQ(t.controls->countText(), "0 of 3 items");
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("empty")};
    t.settle();
    // An empty level reads 0 of 0.
    EXPECT_EQ(t.controls->countText(), "0 of 0 items");

    t.m.slider = 0;
    t.m.stack = QList<DiskLevel>{};
    t.settle();
    // At the root with no filter set, the count is given in folders. Setting a safety filter
    // switches it to items.
    EXPECT_TRUE(t.controls->countText().endsWith(" folders")) << t.controls->countText().toStdString();
    t.m.safety = QStringLiteral("safe");
    t.settle();
    EXPECT_TRUE(t.controls->countText().endsWith(" items"));
}

TEST(Controls, Renderings)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        Toolbar t(dark);
        t.m.stack = QList<DiskLevel>{ResultsFixture::level("home"), ResultsFixture::level("me")};
        t.m.kinds = QSet<Kind>{Kind::media, Kind::cache};
        t.m.safety = QStringLiteral("call");
        t.settle();
        // Hovers the second crumb so that the rendering shows its hover look.
        t.driver->move(*t.controls->breadcrumbs(), t.controls->breadcrumbs()->crumbRect(1).center());
        t.settle();
        saveTestImage(t.host.window.grab(QRect(0, 0, 1180, 130)).toImage(), dark ? "toolbar-dark" : "toolbar-light");
        t.openKinds();
        saveTestImage(t.controls->kindsMenu()->popover()->grab().toImage(), dark ? "kinds-menu-dark" : "kinds-menu-light");
        // Closes the kinds popover before the safety one opens, so each grab shows only one menu.
        t.controls->kindsMenu()->setMenuOpen(false);
        t.openSafety();
        saveTestImage(t.controls->filterMenu()->popover()->grab().toImage(),
                      dark ? "safety-menu-dark" : "safety-menu-light");
        t.controls->filterMenu()->setMenuOpen(false);
    }
}
