#include "platform/desktop/Appearance.h"
#include "results/ResultsFixture.h"
#include "results/drawer/ActionTile.h"
#include "results/drawer/Drawer.h"
#include "results/drawer/DrawerPanel.h"
#include "results/drawer/FolderDetails.h"
#include "results/drawer/OwnerChip.h"
#include "results/drawer/Pill.h"
#include "style/Color.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// A screen with the drawer over it.
struct DrawerScreen : ResultsFixture {
    ManualClock clock;
    QWidget screen;
    Drawer* drawer;
    std::optional<WidgetDriver> driver;

    explicit DrawerScreen(bool dark = false)
    {
        fill();
        screen.setAutoFillBackground(true);
        QPalette p = screen.palette();
        p.setColor(QPalette::Window, Color::canvas.resolve(dark));
        screen.setPalette(p);
        screen.resize(900, 760);
        drawer = new Drawer(m, &screen);
        driver.emplace(screen);
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        clock.advance(1);
        QCoreApplication::processEvents();
    }
    DrawerPanel& show(const Node& node)
    {
        m.drawer = node;
        settle();
        return *drawer->panel();
    }
    static Node itemNode(const Item& item)
    {
        return Node("i:" + item.id, item.name, item.gb, item.kind, item.path, false, 1, item);
    }
};

} // namespace

TEST(Drawer, AClickOutsideThePanelOnlyClosesIt)
{
    DrawerScreen d;
    int behind = 0;
    auto* button = new QPushButton("behind", &d.screen);
    button->setGeometry(10, 10, 100, 30);
    button->show();
    QObject::connect(button, &QPushButton::clicked, [&] { ++behind; });
    d.drawer->raise();
    DrawerPanel& p = d.show(Node("f:/x", "x", 1, Kind::media, "/x"));
    d.driver->click(p, QPointF(p.panelRect().center()));
    EXPECT_TRUE(d.m.drawer.peek());
    d.driver->click(*button, {50, 15});
    d.settle();
    EXPECT_FALSE(d.m.drawer.peek());
    EXPECT_EQ(behind, 0);
    EXPECT_FALSE(d.drawer->panel());
    // Closed: clicks reach the screen again.
    d.driver->click(*button, {50, 15});
    EXPECT_EQ(behind, 1);
}

TEST(Drawer, AnotherNodeSlidesTheOldPanelOut)
{
    DrawerScreen d;
    d.show(Node("f:/a", "a", 1, Kind::media, "/a"));
    DrawerPanel* first = d.drawer->panel();
    withAnimation(Spring{0.34, 1}, [&] { d.m.drawer = Node("f:/b", "b", 2, Kind::media, "/b"); });
    QCoreApplication::processEvents();
    d.clock.advance(0.1);
    EXPECT_EQ(d.drawer->leaving(), 1);
    EXPECT_NE(d.drawer->panel(), first);
    const int restX = d.drawer->panel()->x();
    d.settle();
    EXPECT_EQ(d.drawer->leaving(), 0);
    EXPECT_LT(d.drawer->panel()->x(), restX); // slid in from the trailing edge
}

TEST(Drawer, Renderings)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        DrawerScreen d(dark);
        // A folder's drawer offers to open it, drawn in full ink.
        DrawerPanel& folder =
            d.show(Node("f:/home/me/Videos", "Videos", 12.4, Kind::media, "/home/me/Videos", true, 1834));
        const QImage open = d.screen.grab().toImage();
        saveTestImage(open, dark ? "drawer-folder-dark" : "drawer-folder-light");
        ASSERT_NE(folder.openTile(), nullptr);
        EXPECT_TRUE(hasInk(open, rectIn(d.screen, *folder.openTile())));

        // A locked item's delete tile is drawn faded beside the live one that
        // shows it; a file has nothing to open.
        Item locked = ResultsFixture::item("/usr/lib/x86_64-linux-gnu", "shared", Kind::system, 0.4, Advice::locked, false);
        DrawerPanel& panel = d.show(DrawerScreen::itemNode(locked));
        const QImage shut = d.screen.grab().toImage();
        saveTestImage(shut, dark ? "drawer-locked-dark" : "drawer-locked-light");
        ASSERT_NE(panel.deleteTile(), nullptr);
        ASSERT_NE(panel.showTile(), nullptr);
        EXPECT_EQ(panel.openTile(), nullptr);
        EXPECT_LT(inkContrast(shut, rectIn(d.screen, *panel.deleteTile())),
                  inkContrast(shut, rectIn(d.screen, *panel.showTile())));
    }
}

TEST(Drawer, TilesAndTextsFollowTheNode)
{
    DrawerScreen d;
    // A safe item of no other account: Show in Folder and a red Delete, no Open.
    const Item cache = ResultsFixture::item("/opt/cache/big", "shared", Kind::cache, 30, Advice::safe);
    DrawerPanel* p = &d.show(DrawerScreen::itemNode(cache));
    EXPECT_FALSE(p->openTile());
    EXPECT_TRUE(p->showTile()->isEnabled());
    EXPECT_EQ(p->showTile()->text(), "Show in Folder");
    EXPECT_EQ(p->deleteTile()->look(), ActionTile::Look::danger);
    EXPECT_FALSE(p->deleteTile()->note());
    EXPECT_EQ(static_cast<Pill*>(p->pill())->text(), "Safe to delete");
    ASSERT_TRUE(p->what());
    EXPECT_FALSE(p->owner());
    d.driver->click(*p->deleteTile(), p->deleteTile()->rect().center());
    ASSERT_TRUE(d.m.pendingDelete.peek());
    EXPECT_EQ(d.m.pendingDelete.peek()->id, "i:" + cache.id);
    EXPECT_TRUE(d.m.drawer.peek()); // Delete leaves the drawer open

    // A locked item: no pill, Delete off with the reason.
    Item locked = ResultsFixture::item("/usr/lib/x", "shared", Kind::system, 3, Advice::locked, false);
    p = &d.show(DrawerScreen::itemNode(locked));
    EXPECT_FALSE(p->pill());
    EXPECT_EQ(p->deleteTile()->look(), ActionTile::Look::off);
    EXPECT_FALSE(p->deleteTile()->isEnabled());
    EXPECT_EQ(p->deleteTile()->note(), QString("The system needs this"));

    // Another account's item: its owner chip; "Check before deleting".
    const Item bobs = ResultsFixture::item("/home/bob/Music/album", "bob", Kind::media, 8, Advice::review);
    p = &d.show(DrawerScreen::itemNode(bobs));
    ASSERT_TRUE(p->owner());
    EXPECT_EQ(static_cast<OwnerChip*>(p->owner())->account(), "bob");
    EXPECT_EQ(static_cast<Pill*>(p->pill())->text(), "Check before deleting");

    // A kind group: no Open, no path to show, Delete off.
    const Node group("g:media", "Media & games", 20, Kind::media, "", false, 2, std::nullopt, std::nullopt,
                     QList<Node>{DrawerScreen::itemNode(bobs)});
    p = &d.show(group);
    EXPECT_FALSE(p->openTile());
    EXPECT_FALSE(p->showTile()->isEnabled());
    EXPECT_EQ(p->showTile()->look(), ActionTile::Look::normal);
    EXPECT_EQ(p->deleteTile()->note(), QString("Open it to delete single items"));
    EXPECT_FALSE(p->pill());
    EXPECT_FALSE(p->what());
}

TEST(Drawer, AFolderShowsItsBiggestChildrenAndOpens)
{
    DrawerScreen d;
    const Node folder("f:/home/me/code", "code", 12, Kind::code, "/home/me/code", true, 1);
    DrawerPanel& p = d.show(folder);
    ASSERT_TRUE(p.openTile());
    EXPECT_EQ(static_cast<Pill*>(p.pill())->text(), "1 items");
    ASSERT_TRUE(p.details());
    const auto& children = static_cast<FolderDetails*>(p.details())->children();
    EXPECT_LE(children.size(), 4);
    EXPECT_FALSE(children.isEmpty());
    d.driver->click(*p.openTile(), p.openTile()->rect().center());
    EXPECT_FALSE(d.m.drawer.peek()); // Open closes the drawer and asks the map to open
    EXPECT_EQ(d.m.openRequest.peek()->id, folder.id);
}

