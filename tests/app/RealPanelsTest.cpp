// The glass panels in the program's own window on a real X server with a
// window manager: each opened over a busy map as a user opens it, read back
// from the server's screen and probed, no tile edge behind it stays sharp.
#include "ChildRun.h"
#include "JourneySteps.h"
#include "XDisplay.h"
#include "support/GlassProbe.h"
#include "support/TempTree.h"

#include "app/App.h"
#include "app/start/StartButtons.h"
#include "app/start/StartView.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/desktop/Appearance.h"
#include "platform/state/Prefs.h"
#include "results/boxmap/BoxMap.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/drawer/Drawer.h"
#include "results/drawer/DrawerPanel.h"
#include "results/menus/MenuButton.h"
#include "results/menus/Popover.h"
#include "results/shell/MapHero.h"
#include "results/shell/MapScreen.h"
#include "results/shell/ResultsShell.h"
#include "results/shell/SelectionBar.h"
#include "results/toolbar/Controls.h"
#include "style/TestImages.h"
#include "style/controls/Segmented.h"
#include "style/kit/Shapes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

const char* const kChildTest = "LiveWindow.DISABLED_GlassPanelsOverABusyMap";
constexpr qint64 MiB = 1024 * 1024;

// The child's run on a server of its own with openbox managing its windows,
// in a home of eighteen folders of many sizes, in the look chosen in its settings.
testing::AssertionResult runPanels(const QString& look)
{
    // The window manager manages the screen before the window maps: one that
    // starts under a mapped window takes the focus from it.
    XDisplay x(XDisplay::Desktop{.windowManager = true});
    if (!x.ok())
        return testing::AssertionFailure() << x.error().toStdString();

    TempTree tree;
    const QString home = tree.path(QStringLiteral("home/me"));
    // Each over the 150 MiB a folder needs to be shown on its own.
    for (int i = 0; i < 18; ++i)
        reserveFile(home + QStringLiteral("/folder%1/data.bin").arg(i, 2, 10, QLatin1Char('0')),
                    (160 + (i * 53) % 300) * MiB);
    tree.file(QStringLiteral("home/me/.config/Nookly/Nookly.ini"));
    QFile conf(home + QStringLiteral("/.config/Nookly/Nookly.ini"));
    if (!conf.open(QIODevice::WriteOnly))
        return testing::AssertionFailure() << "cannot write the settings";
    conf.write("[General]\ntheme=" + look.toLatin1() + "\n");
    conf.close();
    return runChildTest(x, home, look, kChildTest);
}

// What the server shows of the window now, at its pixels (one a point here).
QImage onScreen(JourneySteps& steps)
{
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QWidget& w = steps.window();
    const QRect area(w.mapToGlobal(QPoint(0, 0)), w.size());
    return w.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The panel as the server shows it over the map, probed against the map
// without it and against the panel over nothing (the map there, unseen).
void expectGlass(JourneySteps& steps, BoxMap& map, const QImage& behind, QWidget& panel,
                 const QPainterPath& shapeInPanel, const QString& name, int fewestEdges)
{
    QWidget& window = steps.window();
    const QPointF at(window.mapFromGlobal(panel.mapToGlobal(QPoint(0, 0))));
    steps.shot(QStringLiteral("glass-") + name);
    const QImage with = onScreen(steps);
    auto* unseen = new QGraphicsOpacityEffect(&map);
    unseen->setOpacity(0);
    map.setGraphicsEffect(unseen);
    steps.settle(400);
    const QImage own = onScreen(steps);
    map.setGraphicsEffect(nullptr);
    steps.settle(400);
    const double scale = double(with.width()) / window.width();
    const Sharpness sharp = sharpness(with, behind, own, shapeInPanel.translated(at), scale);
    EXPECT_GE(sharp.edgesBehind, fewestEdges) << name.toStdString();
    EXPECT_LE(sharp.inside, 2) << name.toStdString();
    EXPECT_GE(sharp.outside, 80) << name.toStdString();
}

} // namespace

TEST(RealWindow, GlassPanelsBlurTheMapBehindThemInLight)
{
    EXPECT_TRUE(runPanels(QStringLiteral("light")));
}

TEST(RealWindow, GlassPanelsBlurTheMapBehindThemInDark)
{
    EXPECT_TRUE(runPanels(QStringLiteral("dark")));
}

// The child's part: runs only when the parent starts it on its X server.
TEST(LiveWindow, DISABLED_GlassPanelsOverABusyMap)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    prepareApplication();
    Platform profile = Platform::linuxProfile();
    profile.accounts = QFileInfo(QDir::homePath()).path();
    Platform::setCurrent(profile);
    LinuxServices services;
    auto nookly = std::make_unique<NooklyApp>(Prefs::shared(), services);
    JourneySteps steps(*nookly);
    steps.setLook(qEnvironmentVariable("NOOKLY_JOURNEY_LOOK", QStringLiteral("light")));
    AppModel& model = nookly->model();

    ASSERT_TRUE(steps.showWindow());
    auto* start = steps.page<StartView>();
    ASSERT_TRUE(start);
    steps.click(*start->scopeControl(), start->scopeControl()->segmentRect(1).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.scope() == QStringLiteral("me"); }));
    steps.settle(500);
    steps.click(*start->scanButton(), QRectF(start->scanButton()->rect()).center());
    ASSERT_TRUE(steps.waitFor([&] { return model.phase.peek() == AppModel::Phase::results; }, 180000));
    steps.settle(1500);
    auto* shell = steps.page<ResultsShell>();
    ASSERT_TRUE(shell);
    auto* screen = qobject_cast<MapScreen*>(shell->content());
    ASSERT_TRUE(screen);
    auto* map = screen->findChild<BoxMap*>();
    ASSERT_TRUE(map);
    const QImage behind = onScreen(steps);
    steps.shot(QStringLiteral("glass-map"));
    const QString home = QDir::homePath();

    // The drawer, for a folder.
    const QString largest = home + QStringLiteral("/folder05");
    withAnimation(Spring{0.3, 1.0}, [&] {
        model.inspect(Node(QStringLiteral("f:") + largest, QStringLiteral("folder05"), 0.4, Kind::code, largest,
                           true, 1));
    });
    steps.settle(900);
    DrawerPanel* drawer = screen->findChild<Drawer*>()->panel();
    ASSERT_TRUE(drawer);
    expectGlass(steps, *map, behind, *drawer, continuousRect(QRectF(drawer->panelRect()), 30),
                QStringLiteral("drawer"), 20);
    steps.clickCentre(*drawer->close());
    ASSERT_TRUE(steps.waitFor([&] { return !model.drawer.peek(); }));
    steps.settle(900);

    // The clean-up panel, from its button.
    MapHero* hero = screen->hero();
    if (hero->cleanUpShown()) {
        steps.clickCentre(*hero->cleanUpButton());
        ASSERT_TRUE(steps.waitFor([&] { return model.cleanup.peek(); }));
        steps.settle(900);
        auto* cleanup = screen->findChild<CleanupPanel*>();
        ASSERT_TRUE(cleanup);
        expectGlass(steps, *map, behind, *cleanup, continuousRect(QRectF(cleanup->rect()), 30),
                    QStringLiteral("cleanup"), 20);
        steps.clickCentre(*cleanup->closeButton());
        ASSERT_TRUE(steps.waitFor([&] { return !model.cleanup.peek(); }));
        steps.settle(900);
    }

    // The menus, from their faces.
    for (MenuButton* button : {screen->controls()->kindsMenu(), screen->controls()->filterMenu()}) {
        steps.clickCentre(*button);
        ASSERT_TRUE(steps.waitFor([&] { return button->popover() && button->popover()->isOpen(); }));
        steps.settle(600);
        Popover* popover = button->popover();
        QPainterPath panel;
        panel.addRoundedRect(popover->panelRect(), 12, 12);
        expectGlass(steps, *map, behind, *popover, panel,
                    button == screen->controls()->kindsMenu() ? QStringLiteral("kinds-menu")
                                                              : QStringLiteral("filter-menu"),
                    20);
        steps.key(QStringLiteral("Escape"));
        ASSERT_TRUE(steps.waitFor([&] { return !popover->isOpen(); }));
        steps.settle(400);
    }

    // The selection bar, after Ctrl-clicks on three boxes.
    for (const char* name : {"folder03", "folder10", "folder17"}) {
        const QString id = QStringLiteral("f:") + home + u'/' + QString::fromLatin1(name);
        ASSERT_TRUE(map->anim().hasRect(id)) << name;
        steps.click(*map, map->anim().rectOf(id).center(), true);
    }
    ASSERT_TRUE(steps.waitFor([&] { return shell->selectionBar() && shell->selectionBar()->isVisible(); }));
    steps.settle(900);
    SelectionBar* bar = shell->selectionBar();
    expectGlass(steps, *map, behind, *bar, capsule(bar->capsuleRect()), QStringLiteral("selection"), 2);

    nookly.reset();
    Prefs::shared().sync();
}
