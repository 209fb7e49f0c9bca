#include "ShellFixture.h"

#include "platform/desktop/Appearance.h"
#include "results/boxmap/BoxMap.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/drawer/Drawer.h"
#include "results/drawer/DrawerPanel.h"
#include "results/menus/MenuButton.h"
#include "results/menus/Popover.h"
#include "results/shell/MapScreen.h"
#include "results/shell/SelectionBar.h"
#include "results/toolbar/Controls.h"
#include "style/ChosenLook.h"
#include "style/Color.h"
#include "style/TestImages.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Shapes.h"
#include "support/GlassProbe.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace nookly;

namespace {

// Thirty folders of many sizes at the top of the disk: a map of tiles and
// labels from edge to edge, behind wherever a panel opens.
QList<Item> busyItems()
{
    QList<Item> items;
    const Kind kinds[] = {Kind::cache, Kind::media, Kind::code, Kind::apps, Kind::appdata};
    const Advice advice[] = {Advice::safe, Advice::review, Advice::keep};
    for (int i = 0; i < 30; ++i)
        items << ShellScreen::item(QStringLiteral("/folder%1").arg(i, 2, 10, QLatin1Char('0')), "me", kinds[i % 5],
                                   2 + (i * 7) % 23, advice[i % 3]);
    return items;
}

MapScreen& mapOf(ShellScreen& s)
{
    return *qobject_cast<MapScreen*>(s.shell->content());
}

// The window at twice the density, as drawn now, with a pop-up over it where
// the desktop shows it.
QImage render(ShellScreen& s, bool dark, Popover* popup = nullptr)
{
    Appearance::Scope look(dark);
    QImage image(s.shell->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Color::canvas.resolve(dark));
    s.shell->render(&image, {}, {}, QWidget::DrawChildren);
    if (popup)
        popup->render(&image, s.shell->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), {}, QWidget::DrawChildren);
    return image;
}

// The panel rendered over the busy map in both looks, saved, and probed: no
// edge behind its glass stays sharp.
void expectGlass(ShellScreen& s, QWidget& panel, const QPainterPath& shapeInPanel, const QString& name,
                 int fewestEdges, Popover* popup = nullptr)
{
    QWidget& window = *s.shell;
    const QPointF at = popup ? QPointF(window.mapFromGlobal(panel.mapToGlobal(QPoint(0, 0))))
                             : QPointF(panel.mapTo(&window, QPoint(0, 0)));
    const QPainterPath shape = shapeInPanel.translated(at);
    BoxMap* map = mapOf(s).findChild<BoxMap*>();
    for (const bool dark : {false, true}) {
        chooseLook(dark);
        s.settle();
        const QImage with = render(s, dark, popup);
        const QString look = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        saveTestImage(with, QStringLiteral("glass-") + name + look);
        // Without the panel; and the panel over nothing (the map there, unseen).
        panel.setVisible(!!popup);
        const QImage behind = render(s, dark);
        panel.show();
        auto* unseen = new QGraphicsOpacityEffect(map);
        unseen->setOpacity(0);
        map->setGraphicsEffect(unseen);
        s.settle();
        const QImage own = render(s, dark, popup);
        map->setGraphicsEffect(nullptr);
        s.settle();
        const Sharpness sharp = sharpness(with, behind, own, shape, 2);
        EXPECT_GE(sharp.edgesBehind, fewestEdges) << name.toStdString() << " dark " << dark;
        EXPECT_LE(sharp.inside, 2) << name.toStdString() << " dark " << dark;
        EXPECT_GE(sharp.outside, 80) << name.toStdString() << " dark " << dark;
    }
    chooseLook(false);
    Appearance::shared().setChoice(Appearance::Choice::automatic);
}

} // namespace

TEST(PanelGlass, NoTileEdgeStaysSharpBehindAnyPanel)
{
    ShellScreen s(1.5, busyItems());
    MapScreen& screen = mapOf(s);
    const Node node = s.node("/folder29");

    s.m->inspect(node);
    s.settle();
    DrawerPanel* drawer = screen.findChild<Drawer*>()->panel();
    ASSERT_TRUE(drawer);
    expectGlass(s, *drawer, continuousRect(QRectF(drawer->panelRect()), 30), QStringLiteral("drawer"), 20);
    s.m->drawer = std::nullopt;
    s.settle();

    s.m->cleanup = true;
    s.settle();
    auto* cleanup = screen.findChild<CleanupPanel*>();
    ASSERT_TRUE(cleanup);
    expectGlass(s, *cleanup, continuousRect(QRectF(cleanup->rect()), 30), QStringLiteral("cleanup"), 20);
    s.m->cleanup = false;
    s.settle();

    for (const char* path : {"/folder03", "/folder07", "/folder11"})
        s.m->toggleSelect(s.node(QString::fromLatin1(path)));
    s.settle();
    SelectionBar* bar = s.shell->selectionBar();
    ASSERT_TRUE(bar && bar->isVisible());
    expectGlass(s, *bar, capsule(bar->capsuleRect()), QStringLiteral("selection"), 2);
    s.m->clearSelection();
    s.settle();

    for (MenuButton* button : {screen.controls()->kindsMenu(), screen.controls()->filterMenu()}) {
        s.driver->click(*button, QRectF(button->rect()).center());
        s.settle();
        Popover* popover = button->popover();
        ASSERT_TRUE(popover && popover->isOpen());
        expectGlass(s, *popover, [&] {
            QPainterPath panel;
            panel.addRoundedRect(popover->panelRect(), 12, 12);
            return panel;
        }(), button == screen.controls()->kindsMenu() ? QStringLiteral("kinds-menu") : QStringLiteral("filter-menu"),
                    20, popover);
        popover->close();
        s.settle();
    }
}

TEST(PanelGlass, BlursOnceWhenWhatLiesBehindChangesAndNeverOnAStillFrame)
{
    ShellScreen s(1.5, busyItems());
    MapScreen& screen = mapOf(s);
    BoxMap* map = screen.findChild<BoxMap*>();
    ASSERT_TRUE(map);
    const auto drawer = [&] { return screen.findChild<Drawer*>()->panel(); };
    withAnimation(Spring{0.3, 1.0}, [&] { s.m->inspect(s.node("/folder29")); });
    s.settle(1);
    ASSERT_TRUE(drawer());
    EXPECT_GE(drawer()->backdrop().blurs(), 1);
    const long long settled = Backdrop::totalBlurs();

    // Frames where nothing behind moved: the map painted again, the panel
    // alone, and the clock running on.
    for (int i = 0; i < 5; ++i) {
        map->update();
        drawer()->update();
        s.settle(0.1);
    }
    EXPECT_EQ(Backdrop::totalBlurs(), settled);

    // The map moves behind it (the size floor raised, tiles sliding): blurred
    // again while it moves, never more than once a frame, and not once it rests.
    s.m->slider = 70;
    int frames = 0;
    for (; frames < 90; ++frames) {
        QApplication::processEvents();
        s.clock.advance(1.0 / 60);
        QApplication::processEvents();
    }
    ASSERT_TRUE(drawer());
    const long long moved = Backdrop::totalBlurs();
    EXPECT_GT(moved, settled);
    // One more for a panel the drawer may have built again for its node.
    EXPECT_LE(moved - settled, frames + 1);
    s.settle(1);
    const long long rested = Backdrop::totalBlurs();
    for (int i = 0; i < 5; ++i) {
        map->update();
        s.settle(0.1);
    }
    EXPECT_EQ(Backdrop::totalBlurs(), rested);
}

TEST(PanelGlass, AMenuFollowsTheWindowBehindItOnlyWhenItChanges)
{
    ShellScreen s(1.5, busyItems());
    MapScreen& screen = mapOf(s);
    MenuButton* button = screen.controls()->kindsMenu();
    s.driver->click(*button, QRectF(button->rect()).center());
    s.settle();
    Popover* popover = button->popover();
    ASSERT_TRUE(popover && popover->isOpen());
    const int opened = popover->backdrop().blurs();
    EXPECT_GE(opened, 1);

    screen.findChild<BoxMap*>()->update();
    s.shell->update();
    s.settle(0.5);
    EXPECT_EQ(popover->backdrop().blurs(), opened);

    // The map behind it changes (another kind): the menu's blur follows.
    s.m->setKinds(QSet<Kind>{Kind::media});
    s.settle(1);
    EXPECT_GT(popover->backdrop().blurs(), opened);
    popover->close();
}
