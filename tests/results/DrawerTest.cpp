/*
 * Drives the drawer, the panel that shows one Node over a results screen, through ResultsFixture's
 * model. Setting m.drawer opens the panel once events run and ManualClock advances. A click
 * outside the panel closes it without reaching the widget behind it. A new node slides the old
 * panel out while the new one slides in. Light and dark renderings are saved as images.
 */
#include "ResultsFixture.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "results/drawer/ActionTile.h"
#include "results/drawer/Drawer.h"
#include "results/drawer/DrawerPanel.h"
#include "results/drawer/DrawerParts.h"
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

    // dark picks the canvas colour for the screen's background. The Drawer is created as a child
    // of screen, which owns it.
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
    // The two rounds of processEvents deliver the observers' posted refreshes and whatever those
    // refreshes post in turn. Advancing the clock a full second lets springs finish, and the last
    // round handles what that finishing queued.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        clock.advance(1);
        QCoreApplication::processEvents();
    }
    DrawerPanel& show(const Node& node)
    {
        // Assigning a node to the model's drawer field is what opens the panel. The reference
        // returned is to the panel made for that node.
        m.drawer = node;
        settle();
        return *drawer->panel();
    }
    static Node itemNode(const Item& item)
    {
        // The id is the item's id with an "i:" prefix, and the Item itself rides along as the last
        // argument.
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
    // Raises the drawer above its sibling button, so the drawer is topmost wherever the two
    // overlap.
    d.drawer->raise();
    DrawerPanel& p = d.show(Node("f:/x", "x", 1, Kind::media, "/x"));
    // A click inside the panel leaves it open.
    d.driver->click(p, QPointF(p.panelRect().center()));
    EXPECT_TRUE(d.m.drawer.peek());
    // The click lands on the button's spot while the panel is open. The drawer takes it, so
    // m.drawer clears and the button's count stays at zero.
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
    // The spring makes this change animated, so 0.1 s later the old panel is still counted as
    // leaving.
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
        d.show(Node("f:/home/me/Videos", "Videos", 12.4, Kind::media, "/home/me/Videos", true, 1834));
        saveTestImage(d.screen.grab().toImage(), dark ? "drawer-folder-dark" : "drawer-folder-light");
        Item locked = ResultsFixture::item("/usr/lib/x86_64-linux-gnu", "shared", Kind::system, 0.4, Advice::locked, false);
        d.show(DrawerScreen::itemNode(locked));
        saveTestImage(d.screen.grab().toImage(), dark ? "drawer-locked-dark" : "drawer-locked-light");
    }
}
