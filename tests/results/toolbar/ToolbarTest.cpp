/*
 * Tests the results toolbar by building it over a filled ResultsFixture model in a ControlHost
 * window, clicking it with a WidgetDriver and reading the model's values back with peek. The
 * Toolbar fixture follows every interaction with settle, so observers have delivered and
 * animations have run their course before anything is asserted. Rendering tests run once light and
 * once dark inside an Appearance::Scope, save grabs with saveTestImage and compare pixels against
 * the canvas colour. Fade tests stop the manual clock 0.08 seconds in to catch the toolbar row
 * part way, then compare inkIn over the breadcrumbs with the settled value. The last test uses
 * FolderShell to drive the whole shell and its box map instead of the toolbar alone.
 */
#include "platform/desktop/Appearance.h"
#include "results/ResultsFixture.h"
#include "results/boxmap/BoxMap.h"
#include "results/menus/KindsMenu.h"
#include "results/menus/MenuButton.h"
#include "results/menus/MenuRow.h"
#include "results/menus/SafetyFilter.h"
#include "results/shell/MapScreen.h"
#include "results/shell/ShellFixture.h"
#include "results/toolbar/BackButton.h"
#include "results/toolbar/Breadcrumbs.h"
#include "results/toolbar/Controls.h"
#include "style/ChosenLook.h"
#include "style/ControlHost.h"
#include "style/ManualClock.h"
#include "style/StockPalette.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// The toolbar over a filled model, in a window, driven by real clicks.
struct Toolbar : ResultsFixture {
    // Animation time for the window; settle and the fade tests move it forward by hand, so nothing
    // animates between those calls.
    ManualClock clock;
    // The constructor's own initialiser replaces this default, so the host's look follows the
    // constructor's dark argument.
    ControlHost host{false, QBoxLayout::TopToBottom, {16, 16, 16, 420}};
    // Set once in the constructor from host.add and used for every lookup of buttons, menus and
    // the trail.
    Controls* controls;
    // Optional so the driver can be emplaced only after the controls exist and the window has its
    // final size.
    std::optional<WidgetDriver> driver;

    // Order matters: the model is filled before Controls is built over it, and the window is sized
    // before the driver binds to it. The 1180 width matches the strips the rendering tests grab.
    explicit Toolbar(bool dark = false) : host(dark, QBoxLayout::TopToBottom, {16, 16, 16, 420})
    {
        fill();
        controls = host.add(new Controls(m));
        host.window.resize(1180, 560);
        driver.emplace(host.window);
        settle();
    }
    // Lets observers deliver and springs finish.
    void settle()
    {
        // Two passes, so events posted while the first pass delivers are delivered too.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // One manual second; the fade tests show a trail fully hidden after advancing this far.
        clock.advance(1);
    }
    void click(QWidget& w, QPointF at)
    {
        // Each click is followed by settle, so the model and popovers reflect it before the caller
        // checks.
        driver->click(w, at);
        settle();
    }
    KindsMenu& openKinds()
    {
        // Clicks near the button's left edge to open its popover, then returns the popover's
        // content as the KindsMenu the tests drive.
        click(*controls->kindsMenu(), {20, 18});
        return *qobject_cast<KindsMenu*>(controls->kindsMenu()->popover()->content());
    }
    SafetyFilter& openSafety()
    {
        // Same as openKinds, for the filter button, whose popover content is the SafetyFilter.
        click(*controls->filterMenu(), {20, 18});
        return *qobject_cast<SafetyFilter*>(controls->filterMenu()->popover()->content());
    }
    // A click inside an open popover.
    void clickIn(MenuButton& menu, QWidget& row)
    {
        // A driver bound to the popover itself, because the fixture's driver is bound to
        // host.window and the rows live in the popover.
        WidgetDriver inside(*menu.popover());
        inside.click(row, {40, 15});
        settle();
    }
    // Clicks the centre of one segment of the browse switch; the tests use 0 for folders and 1 for
    // files.
    void clickSegment(int index) { click(*controls->browseSwitch(), controls->browseSwitch()->segmentRect(index).center()); }
    QString kindsFaceText() const
    {
        // The label on the kinds button's face, such as "Everything", "4 kinds" or "Nothing".
        return qobject_cast<KindsFaceView*>(controls->kindsMenu()->content())->look().text;
    }
    FilterFaceLook filterFace() const
    {
        // The filter button's face, read for both its text and its dot colour.
        return qobject_cast<FilterFaceView*>(controls->filterMenu()->content())->look();
    }
};

} // namespace

TEST(SafetyFilter, OneAccountShowsNoAccountSection)
{
    ResultsFixture f;
    // One item under a single owner, "me", so there is only one account to list.
    f.m.items = {ResultsFixture::item("/home/me/a", "me", Kind::cache, 2, Advice::safe)};
    SafetyFilter menu(f.m);
    QCoreApplication::processEvents();
    // Accepts either way of showing no account section: no rows at all, or a first row hidden
    // inside the menu.
    EXPECT_TRUE(menu.accountRows().empty() || !menu.accountRows()[0]->isVisibleTo(&menu));
    // Built with true as the second argument, the menu has no safety rows.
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
    // Settles first so the controls see this state before the click.
    t.settle();

    t.clickSegment(0); // "Folders", already chosen
    EXPECT_EQ(t.m.browse.peek(), "folders");
    // Kinds are cleared to no filter at all rather than to an empty set.
    EXPECT_FALSE(t.m.kinds.peek());
    EXPECT_EQ(t.m.safety.peek(), "all");
    EXPECT_EQ(t.m.owner.peek(), QString("bob"));
    EXPECT_TRUE(t.m.stack.peek().isEmpty());
    EXPECT_FALSE(t.m.drawer.peek());

    // Files keeps every filter, and still returns to the root and closes the drawer.
    t.m.kinds = QSet<Kind>{Kind::media};
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("Music")};
    t.m.drawer = Node("f:/x", "x", 1, Kind::media, "/x");
    // The first click switches browsing to files; the second reclicks the segment already chosen.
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
    // Node a is 5 GB, b 0.02 GB and c 0.5 GB; only the level's own nodes are counted.
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("x", nodes)};
    t.settle();
    EXPECT_EQ(t.controls->countText(), "3 of 3 items"); // a node at the floor counts
    t.m.slider = 60; // 0.02 x 10^2.04 = 2.2 GB
    t.settle();
    // Only a, at 5 GB, stays above the 2.2 GB floor.
    EXPECT_EQ(t.controls->countText(), "1 of 3 items");
    t.m.slider = 100;
    t.settle();
    // At the top of the slider the floor is above a's 5 GB as well, so nothing counts.
    EXPECT_EQ(t.controls->countText(), "0 of 3 items");
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("empty")};
    t.settle();
    EXPECT_EQ(t.controls->countText(), "0 of 0 items");

    t.m.slider = 0;
    t.m.stack = QList<DiskLevel>{};
    t.settle();
    // An empty stack is the top of the map, where the count is given in folders.
    EXPECT_TRUE(t.controls->countText().endsWith(" folders")) << t.controls->countText().toStdString();
    // Any safety choice other than "all" switches the count at the top back to items.
    t.m.safety = QStringLiteral("safe");
    t.settle();
    EXPECT_TRUE(t.controls->countText().endsWith(" items"));
}

TEST(Controls, Renderings)
{
    for (const bool dark : {false, true}) {
        // Every paint on this thread uses the chosen look, and the Toolbar is built with the same
        // flag so its window matches.
        Appearance::Scope look(dark);
        Toolbar t(dark);
        t.m.stack = QList<DiskLevel>{ResultsFixture::level("home"), ResultsFixture::level("me")};
        t.m.kinds = QSet<Kind>{Kind::media, Kind::cache};
        t.m.safety = QStringLiteral("call");
        t.settle();
        Breadcrumbs& crumbs = *t.controls->breadcrumbs();
        // From off the controls, so the pointer enters in each look's window.
        t.driver->leave();
        t.driver->move(crumbs, crumbs.crumbRect(1).center());
        t.settle();
        // The top 130 pixels of the window hold the toolbar rows.
        const QImage bar = t.host.window.grab(QRect(0, 0, 1180, 130)).toImage();
        saveTestImage(bar, dark ? "toolbar-dark" : "toolbar-light");
        // The hovered link stands in its capsule; the others stay on the canvas.
        const auto besideText = [&](int crumb) {
            const QRectF r = crumbs.crumbRect(crumb);
            // Samples three pixels left of a crumb's text, inside where a hovered crumb's capsule
            // is drawn.
            return colourAt(bar, t.host.window, crumbs, {r.left() - 3, r.center().y()}).rgb();
        };
        // Crumb 1 is under the pointer, so the pixel beside it differs from the canvas, while
        // crumb 0 beside it stays on the canvas.
        EXPECT_NE(besideText(1), Color::canvas.resolve(dark).rgb());
        EXPECT_EQ(besideText(0), Color::canvas.resolve(dark).rgb());
        EXPECT_TRUE(hasInk(bar, rectIn(t.host.window, *t.controls->kindsMenu())));

        // Each open menu shows its rows in ink.
        t.openKinds();
        const QImage kinds = t.controls->kindsMenu()->popover()->grab().toImage();
        saveTestImage(kinds, dark ? "kinds-menu-dark" : "kinds-menu-light");
        for (const MenuRow* row : t.controls->kindsMenu()->popover()->findChildren<MenuRow*>())
            EXPECT_TRUE(hasInk(kinds, rectIn(*t.controls->kindsMenu()->popover(), *row)));
        EXPECT_FALSE(t.controls->kindsMenu()->popover()->findChildren<MenuRow*>().isEmpty());
        // Closes the kinds menu before opening the filter so only one popover is up when the grab
        // is taken.
        t.controls->kindsMenu()->setMenuOpen(false);
        t.openSafety();
        const QImage safety = t.controls->filterMenu()->popover()->grab().toImage();
        saveTestImage(safety, dark ? "safety-menu-dark" : "safety-menu-light");
        for (const MenuRow* row : t.controls->filterMenu()->popover()->findChildren<MenuRow*>())
            EXPECT_TRUE(hasInk(safety, rectIn(*t.controls->filterMenu()->popover(), *row)));
        EXPECT_FALSE(t.controls->filterMenu()->popover()->findChildren<MenuRow*>().isEmpty());
        t.controls->filterMenu()->setMenuOpen(false);
    }
}

TEST(KindsMenu, ChoosingKindsKeepsTheMenuOpen)
{
    Toolbar t;
    KindsMenu& menu = t.openKinds();
    ASSERT_EQ(menu.rows().size(), 5u); // bob's tiny cache adds nothing above 0.05 GB on its own
    EXPECT_EQ(t.kindsFaceText(), "Everything");
    for (PickRow* row : menu.rows())
        EXPECT_TRUE(row->isOn());
    EXPECT_EQ(menu.rows()[0]->title(), "Caches");

    // One kind off: the others become the filter, and browsing turns to files.
    t.clickIn(*t.controls->kindsMenu(), *menu.rows()[1]);
    EXPECT_TRUE(t.controls->kindsMenu()->popover()->isOpen());
    // Asserted because the next line dereferences the filter.
    ASSERT_TRUE(t.m.kinds.peek());
    EXPECT_EQ(t.m.kinds.peek()->size(), 4);
    EXPECT_FALSE(menu.rows()[1]->isOn());
    EXPECT_TRUE(menu.rows()[0]->isOn());
    EXPECT_EQ(t.kindsFaceText(), "4 kinds");
    EXPECT_EQ(t.m.browse.peek(), "files");

    // Back on: every kind again is no filter at all; browsing stays on files.
    t.clickIn(*t.controls->kindsMenu(), *menu.rows()[1]);
    // Every kind on again resets to no filter rather than keeping a full set.
    EXPECT_FALSE(t.m.kinds.peek());
    EXPECT_EQ(t.kindsFaceText(), "Everything");
    EXPECT_EQ(t.m.browse.peek(), "files");

    // Hiding everything gives an empty set, which is different from no filter.
    t.clickIn(*t.controls->kindsMenu(), *menu.hideAll());
    ASSERT_TRUE(t.m.kinds.peek());
    EXPECT_TRUE(t.m.kinds.peek()->isEmpty());
    EXPECT_EQ(t.kindsFaceText(), "Nothing");
    for (PickRow* row : menu.rows())
        EXPECT_FALSE(row->isOn());
    // Show all goes back to no filter, and the popover stays open throughout.
    t.clickIn(*t.controls->kindsMenu(), *menu.showAll());
    EXPECT_FALSE(t.m.kinds.peek());
    EXPECT_EQ(t.kindsFaceText(), "Everything");
    EXPECT_TRUE(t.controls->kindsMenu()->popover()->isOpen());
}

TEST(SafetyFilter, SafetyChoicesSwitchToFilesAndAccountsFilterOwners)
{
    Toolbar t;
    SafetyFilter& menu = t.openSafety();
    // Row 0 is "all", the default, which is why it starts on.
    ASSERT_EQ(menu.safetyRows().size(), 4u);
    EXPECT_TRUE(menu.safetyRows()[0]->isOn());
    EXPECT_EQ(menu.safetyRows()[1]->sizeText(), "31.0 GB"); // safe: 30 + 1 + bob's 0.04
    // "All accounts" sums the listed owners only.
    ASSERT_EQ(menu.accountRows().size(), 4u); // All accounts, me, bob, shared
    EXPECT_EQ(menu.accountRows()[0]->title(), "All accounts");
    EXPECT_TRUE(menu.accountRows()[0]->isOn());

    // Picking "safe" sets the model's safety and switches browsing to files, with the popover left
    // open.
    t.clickIn(*t.controls->filterMenu(), *menu.safetyRows()[1]);
    EXPECT_EQ(t.m.safety.peek(), "safe");
    EXPECT_EQ(t.m.browse.peek(), "files");
    EXPECT_TRUE(menu.safetyRows()[1]->isOn());
    EXPECT_FALSE(menu.safetyRows()[0]->isOn());
    EXPECT_EQ(t.filterFace().text, "Safe to delete");
    // The dot colour is compared as a packed integer.
    EXPECT_EQ(t.filterFace().dot, 0x7FCF9A);
    EXPECT_TRUE(t.controls->filterMenu()->popover()->isOpen());

    // The last account row is the shared one.
    PickRow* shared = menu.accountRows().back();
    EXPECT_EQ(shared->title(), "Shared & system");
    t.clickIn(*t.controls->filterMenu(), *shared);
    EXPECT_EQ(t.m.owner.peek(), QString("shared"));
    EXPECT_TRUE(shared->isOn());
    EXPECT_FALSE(menu.accountRows()[0]->isOn());
    // With a safety choice and an owner both set, the face joins them with a middle dot.
    EXPECT_EQ(t.filterFace().text, "Safe to delete \u00B7 Shared & system");
    // Totals follow the owner filter.
    EXPECT_EQ(menu.safetyRows()[1]->sizeText(), "0 MB");
}

TEST(Controls, BackAndBreadcrumbs)
{
    Toolbar t;
    // At the top of the map there is no Back button and the trail is hidden.
    EXPECT_FALSE(t.controls->backButton()->present());
    EXPECT_FALSE(t.controls->breadcrumbs()->isVisible());
    // Kept so the test can check that the second row keeps its space when Back and the trail
    // appear.
    const int height = t.controls->height();

    t.m.stack = QList<DiskLevel>{ResultsFixture::level("home")};
    t.settle();
    EXPECT_EQ(t.controls->height(), height); // the second row kept its place
    ASSERT_TRUE(t.controls->backButton()->present());
    EXPECT_EQ(t.controls->backTip(), "Back to This computer");
    // Back only bumps backTick; the stack is left to the views.
    t.click(*t.controls->backButton(), {20, 12});
    EXPECT_EQ(t.m.backTick.peek(), 1);
    EXPECT_EQ(t.m.stack.peek().size(), 1); // the views pop it, not the toolbar

    // The root crumb one level up behaves exactly like Back.
    Breadcrumbs& crumbs = *t.controls->breadcrumbs();
    // The trail always starts with "This computer" ahead of the level names.
    EXPECT_EQ(crumbs.trail(), (QStringList{"This computer", "home"}));
    // Crumb 0 is one level above "home", so it bumps backTick instead of popping, just as Back
    // does.
    t.click(crumbs, crumbs.crumbRect(0).center());
    EXPECT_EQ(t.m.backTick.peek(), 2);
    EXPECT_EQ(t.m.stack.peek().size(), 1);

    // Three levels, two named alike: each crumb keeps its own number of levels.
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("home"), ResultsFixture::level("me"), ResultsFixture::level("me")};
    t.m.drawer = Node("f:/x", "x", 1, Kind::media, "/x");
    t.settle();
    EXPECT_EQ(t.controls->backTip(), "Back to me");
    t.click(crumbs, crumbs.crumbRect(3).center()); // the current level: plain text
    t.click(crumbs, crumbs.crumbRect(2).center()); // one up: like Back
    // Only the click on crumb 2 counted, so the click on the current level did nothing.
    EXPECT_EQ(t.m.backTick.peek(), 3);
    EXPECT_EQ(t.m.stack.peek().size(), 3);
    // Crumb 1 is two levels up, so it cuts the stack straight to one level and closes the drawer
    // without touching backTick.
    t.click(crumbs, crumbs.crumbRect(1).center());
    EXPECT_EQ(t.m.stack.peek().size(), 1);
    EXPECT_FALSE(t.m.drawer.peek());
    t.m.stack = QList<DiskLevel>{ResultsFixture::level("home"), ResultsFixture::level("me"), ResultsFixture::level("x")};
    t.settle();
    // From three levels deep, crumb 0 empties the stack directly; backTick stays at 3, because
    // only a crumb one level up goes through Back.
    t.click(crumbs, crumbs.crumbRect(0).center());
    EXPECT_TRUE(t.m.stack.peek().isEmpty());
    EXPECT_EQ(t.m.backTick.peek(), 3);
    // A further settle lets the Back button finish leaving before its presence is checked.
    t.settle();
    EXPECT_FALSE(t.controls->backButton()->present());
}


namespace {

// How far a region of `image` differs from its top-left pixel, summed.
long long inkIn(const QImage& image, QRect region)
{
    // The top-left pixel is taken as the background, so the region must start on plain ground for
    // the sum to measure ink.
    const QColor ground = image.pixelColor(region.topLeft());
    long long ink = 0;
    // Both bounds are inclusive, as QRect's bottom and right are.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each pixel adds up to 765, 255 per channel, for a full black-to-white difference.
            ink += std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                   std::abs(c.blue() - ground.blue());
        }
    return ink;
}

} // namespace

// The trail enters with a fade alongside Back, on the row's spring, and
// leaves the same way still showing the crumbs it had.
TEST(Controls, TheTrailFadesInAndOutWithTheRow)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Appearance::Scope look(dark);
        Toolbar t(dark);
        Breadcrumbs& crumbs = *t.controls->breadcrumbs();
        BackButton& back = *t.controls->backButton();
        ASSERT_FALSE(crumbs.isVisible());
        const auto region = [&] { return QRect(crumbs.mapTo(&t.host.window, QPoint(0, 0)), crumbs.size()); };

        // The stack change is made inside an animation, so the trail and Back enter on this spring
        // rather than at once.
        withAnimation(Spring{0.4, 1.0}, [&] {
            t.m.stack = QList<DiskLevel>{ResultsFixture::level("home"), ResultsFixture::level("me"),
                                         ResultsFixture::level("Projects")};
        });
        // A single pass of events and no settle, so the clock stays where it is and the fade can
        // be caught part way.
        QCoreApplication::processEvents();
        EXPECT_TRUE(crumbs.present());
        EXPECT_TRUE(crumbs.isVisible());
        t.clock.advance(0.08);
        const double entering = crumbs.presence();
        EXPECT_GT(entering, 0.05);
        EXPECT_LT(entering, 0.95);
        // The trail and Back share one spring, so their presence matches to within rounding.
        EXPECT_NEAR(entering, back.presence(), 1e-9);
        const QImage mid = t.host.window.grab().toImage();
        saveTestImage(mid.copy(0, 0, 1180, 130), dark ? "toolbar-trail-entering-dark" : "toolbar-trail-entering-light");
        const long long fading = inkIn(mid, region());
        t.clock.advance(1);
        const long long full = inkIn(t.host.window.grab().toImage(), region());
        // Mid-fade ink must exceed a twentieth of the settled ink and stay under 95% of it, so the
        // trail is neither missing nor already full.
        EXPECT_GT(fading, full / 20);
        EXPECT_LT(fading, full * 0.95);

        // "This computer" empties the stack at once; the trail fades out with its crumbs.
        t.driver->click(crumbs, crumbs.crumbRect(0).center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(t.m.stack.peek().isEmpty());
        EXPECT_FALSE(crumbs.present());
        // Not present any more, yet still shown while it fades.
        EXPECT_TRUE(crumbs.isVisible());
        t.clock.advance(0.08);
        EXPECT_GT(crumbs.presence(), 0.05);
        EXPECT_LT(crumbs.presence(), 0.95);
        // Four crumbs remain: "This computer" and the three levels that were just emptied away.
        EXPECT_EQ(crumbs.trail().size(), 4);
        const long long leaving = inkIn(t.host.window.grab().toImage(), region());
        EXPECT_GT(leaving, full / 20);
        EXPECT_LT(leaving, full * 0.95);
        t.clock.advance(1);
        EXPECT_FALSE(crumbs.isVisible());
    }
}

namespace {

// The results shell over a scan that sizes every folder above the sample
// items, as a scan publishes them: the map's boxes are folders that open.
struct FolderShell : ShellHost {
    // The profile is a Linux one with its home at /home/me.
    ProfileScope profile{linuxAt(QStringLiteral("/home/me"))};
    FakeServices services;

    FolderShell()
    {
        // The scan file goes inside the host's directory.
        services.lastScan = dir.filePath(QStringLiteral("last-scan.json"));
        const QList<Item> items = ShellScreen::sampleItems();
        RawScan scan{QStringLiteral("/"), {}, {}, 0};
        for (const Item& i : items) {
            // Gigabytes are turned into bytes using 2^30 bytes per GB.
            const qint64 bytes = qint64(i.gb * double(1LL << 30));
            scan.total += bytes;
            // Adds the item to each ancestor by dropping the last segment; "/home/me/a" adds to
            // "/home/me/a", "/home/me" and "/home", then the empty string ends the loop before "/"
            // is reached.
            for (QString path = i.path; path.size() > 1; path = path.section(u'/', 0, -2))
                scan.sizes[path] += bytes;
        }
        // The root is set apart from the loop, to the scan's total.
        scan.sizes[QStringLiteral("/")] = scan.total;
        open(services, items, scan);
    }
    ~FolderShell()
    {
        // The model goes before the services it calls.
        shell.reset();
        m.reset();
    }
};

} // namespace

// The map opens a folder at once and pops the level when its zoom out ends,
// neither inside an animation: the row still comes and goes on its spring.
TEST(Controls, BackAndTheTrailFadeWhenTheMapOpensAndLeavesALevel)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Both the chosen look and the thread's scope are set, because the shell builds its own
        // windows.
        chooseLook(dark);
        Appearance::Scope look(dark);
        FolderShell s;
        MapScreen& screen = *qobject_cast<MapScreen*>(s.shell->content());
        BoxMap& map = *screen.boxMap();
        BackButton& back = *screen.controls()->backButton();
        Breadcrumbs& crumbs = *screen.controls()->breadcrumbs();
        // Grabs the whole shell and crops out the toolbar, scaling its rectangle by the grab's
        // device pixel ratio.
        const auto toolbar = [&] {
            const QImage whole = s.shell->grab().toImage();
            const QRect bar(screen.controls()->mapTo(s.shell.get(), QPoint(0, 0)), screen.controls()->size());
            return whole.copy(QRect((QPointF(bar.topLeft()) * whole.devicePixelRatio()).toPoint(),
                                    (QSizeF(bar.size()) * whole.devicePixelRatio()).toSize()));
        };
        // Measures ink over the trail inside a toolbar crop, with the trail's position taken
        // relative to the controls and scaled to pixels.
        const auto trailInk = [&](const QImage& bar) {
            const qreal r = bar.devicePixelRatio();
            const QRect trail(crumbs.mapTo(screen.controls(), QPoint(0, 0)), crumbs.size());
            return inkIn(bar, QRect((QPointF(trail.topLeft()) * r).toPoint(), (QSizeF(trail.size()) * r).toSize()));
        };
        // Checks that Back and the trail are both shown, part way through their fade, and in step
        // with each other.
        const auto partWay = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(back.isVisible());
            EXPECT_TRUE(crumbs.isVisible());
            EXPECT_GT(back.presence(), 0.05);
            EXPECT_LT(back.presence(), 0.95);
            EXPECT_NEAR(crumbs.presence(), back.presence(), 1e-9);
        };

        // A real click on the largest folder's box.
        const MapAnim& a = map.anim();
        std::optional<QString> folder;
        // Scans the level's order for the first node that is a folder, is not the grouped others
        // box, and has a box drawn on the map.
        for (int i = 0; i < int(a.lvl.order.size()) && !folder; ++i)
            if (const Node* n = a.lvl.node(i); n && n->isFolder && !n->others && !a.rectOf(n->id).isEmpty())
                folder = n->id;
        ASSERT_TRUE(folder);
        s.driver->click(map, a.rectOf(*folder).center());
        // One pass of events is enough, because the map opens the level at once.
        QApplication::processEvents();
        ASSERT_EQ(s.m->stack.peek().size(), 1);
        EXPECT_TRUE(back.present());
        s.clock.advance(0.08);
        QApplication::processEvents();
        partWay("entering");
        const QImage entering = toolbar();
        saveTestImage(entering, dark ? "toolbar-map-opens-dark" : "toolbar-map-opens-light");
        s.settle();
        // After settle the row is fully in, giving the reference ink for both fades.
        EXPECT_DOUBLE_EQ(back.presence(), 1);
        const QImage whole = toolbar();
        EXPECT_GT(trailInk(entering), trailInk(whole) / 20);
        EXPECT_LT(trailInk(entering), trailInk(whole) * 0.95);

        // Back, clicked: the map zooms out and leaves the level as it ends.
        s.driver->click(back, QRectF(back.rect()).center());
        // Steps up to 120 frames at 60 a second, two manual seconds, until the zoom out ends and
        // the level is popped.
        for (int frame = 0; frame < 120 && !s.m->stack.peek().isEmpty(); ++frame) {
            s.clock.advance(1.0 / 60);
            QApplication::processEvents();
        }
        ASSERT_TRUE(s.m->stack.peek().isEmpty());
        QApplication::processEvents();
        // Back stops being present as soon as the stack is empty, before any time passes.
        EXPECT_FALSE(back.present());
        s.clock.advance(0.08);
        QApplication::processEvents();
        partWay("leaving");
        const QImage leaving = toolbar();
        saveTestImage(leaving, dark ? "toolbar-map-back-dark" : "toolbar-map-back-light");
        EXPECT_GT(trailInk(leaving), trailInk(whole) / 20);
        EXPECT_LT(trailInk(leaving), trailInk(whole) * 0.95);
        s.settle();
        EXPECT_FALSE(back.isVisible());
        EXPECT_FALSE(crumbs.isVisible());
    }
    // After both looks have run, the shared appearance goes back to automatic and the stock light
    // palette is put back.
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    applyStockPalette(false);
}
