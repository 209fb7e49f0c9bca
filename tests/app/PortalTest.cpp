#include "ScreenFixture.h"
#include "StandInPortal.h"

#include "app/App.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/TestImages.h"
#include "style/kit/Repaint.h"
#include "support/HangGuard.h"
#include "support/PrivateBus.h"

#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// What the window last painted into its backing store: a grab of the screen
// does not paint the window again, so it shows whether a repaint happened.
QImage shown(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

QColor shownCanvas(QWidget& window)
{
    const QImage image = shown(window);
    return image.pixelColor(5, image.height() - 5);
}

class Portal : public ::testing::Test {
protected:
    void TearDown() override
    {
        Appearance::shared().portalSchemeChanged(0);
        QApplication::setPalette(QPalette());
    }
};

} // namespace

// "Match system" on a desktop that answers dark at start and then switches to
// light: the program subscribed on a real bus, so the palette follows and every
// window paints itself light, with no restart and no action of the user's.
TEST_F(Portal, MatchSystemFollowsTheDesktopWhenItSwitches)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.failure().toStdString();
    StandInPortal portal(bus, 1);
    ASSERT_TRUE(portal.ready());

    ScreenFixture f; // no "theme" stored: the appearance follows the desktop
    repaintOnAppearanceChange();
    Appearance::shared().followPortal(bus.connect(QStringLiteral("nookly")));
    ASSERT_TRUE(Appearance::isDark());

    NooklyApp app(*f.prefs, f.services);
    QWidget& main = app.mainWindow();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kHangMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCanvas(main) == Color::canvas.resolve(true); }, kHangMs));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), Color::canvas.resolve(true));
    saveTestImage(shown(main), QStringLiteral("portal-start-dark"));

    portal.switchTo(2);
    // Polls while the event loop delivers the signal.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Appearance::isDark(); }, kHangMs)) << "the switch never arrived";
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), Color::canvas.resolve(false));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), Color::ink.resolve(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCanvas(main) == Color::canvas.resolve(false); }, kHangMs))
        << "the window was not painted again";
    saveTestImage(shown(main), QStringLiteral("portal-switched-light"));

    // And back: the subscription holds.
    portal.switchTo(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCanvas(main) == Color::canvas.resolve(true); }, kHangMs));
    EXPECT_TRUE(Appearance::isDark());
}
