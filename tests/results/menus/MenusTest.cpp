/*
 * Exercises the menu controls by driving real widgets with simulated clicks, pointer moves and key
 * presses: a MenuButton that opens a DropPanel in a Popover, PickRow's dot and ring, CloseButton's
 * round hit area and hover easing, and painted images in both looks. Each test builds a
 * ControlHost window, adds controls to it and acts through a WidgetDriver. Where a ManualClock is
 * created, animations stand still until advance is called, so values in flight can be read.
 * CountingMenu supplies one shared column of two rows whose callbacks bump counters, so a test can
 * tell which row acted.
 */
#include "platform/desktop/Appearance.h"
#include "results/menus/MenuButton.h"
#include "results/menus/MenuRow.h"
#include "results/menus/MenuSections.h"
#include "style/ControlHost.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"
#include "style/controls/CloseButton.h"
#include "style/controls/DropPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// A menu of two pick rows that count their clicks.
struct CountingMenu {
    // Incremented by row a's callback.
    int first = 0;
    // Incremented by row b's callback.
    int second = 0;
    // Built with no parent here; each test hands it to a DropPanel.
    QWidget* column = new QWidget;
    PickRow* a;
    PickRow* b;

    CountingMenu()
    {
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        // Row a starts on, with a colour and a size of 12.5; Renderings looks for that same colour
        // at a's dot. Row b starts off, with no colour and a size of 0.
        a = new PickRow(true, 0xB7A5F4, "Projects", 12.5, true, [this] { ++first; });
        b = new PickRow(false, std::nullopt, "All items", 0, false, [this] { ++second; });
        stack->addWidget(new MenuHeader("Show"));
        stack->addWidget(a);
        stack->addWidget(new MenuDivider);
        stack->addWidget(b);
        // The fixed width is what lets the click at x = 200 further down still land inside row a.
        column->setFixedWidth(260);
    }
};

} // namespace

TEST(MenuButton, StaysOpenWhileChoosingAndClosesOnAClickOutside)
{
    ManualClock clock;
    // The first argument is the dark flag, as Renderings passes it; this host and button setup is
    // shared with the Popover test.
    ControlHost host(false, QBoxLayout::LeftToRight, {16, 16, 300, 300});
    CountingMenu menu;
    auto* button = host.add(new MenuButton(new QLabel("Everything"), new DropPanel(menu.column)));
    auto* other = host.add(new QPushButton("Other"));
    WidgetDriver driver(host.window);

    // A click on the face opens the popover at once, with the fill already at 1 and no clock step
    // needed.
    driver.click(*button, {20, 18});
    Popover* popover = button->popover();
    ASSERT_TRUE(popover->isOpen());
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(button->fillAmount(), 1);
    EXPECT_TRUE(popover->opaque()); // offscreen: nothing composites
    // The arrow points at the face's centre, just below it.
    const QPoint tip = popover->mapToGlobal(popover->arrowTip().toPoint());
    // The bottom centre of the face, in global coordinates; the arrow's tip may be off by 1 px
    // across and 2 px down.
    const QPoint faceBottom = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    EXPECT_LE(std::abs(tip.x() - faceBottom.x()), 1);
    EXPECT_LE(std::abs(tip.y() - faceBottom.y()), 2);

    // Rows act and the menu stays open, several times in a row.
    WidgetDriver inside(*popover);
    inside.click(*menu.a, {40, 15});
    inside.click(*menu.b, {40, 15});
    inside.click(*menu.a, {200, 15}); // the whole width takes clicks
    // Row a was clicked twice and row b once, and no click closed the menu.
    EXPECT_EQ(menu.first, 2);
    EXPECT_EQ(menu.second, 1);
    EXPECT_TRUE(popover->isOpen());

    // A click elsewhere closes it. (Whether the click also reaches what it was
    // aimed at is the platform's choice: X replays it, offscreen cannot grab.)
    driver.click(*other, other->rect().center());
    EXPECT_FALSE(popover->isOpen());
    EXPECT_FALSE(button->isOpen());
    // The pointer leaves first so hover cannot hold the fill up; one second on the clock then
    // brings it to 0.
    driver.leave();
    clock.advance(1);
    EXPECT_EQ(button->fillAmount(), 0);
}

TEST(MenuButton, AClickOnTheFaceClosesWithoutReopening)
{
    // No clock here: only open and closed states are read, not animation values.
    ControlHost host(false, QBoxLayout::LeftToRight, {16, 16, 300, 300});
    CountingMenu menu;
    auto* button = host.add(new MenuButton(new QLabel("Everything"), new DropPanel(menu.column)));
    WidgetDriver driver(host.window);
    driver.click(*button, {20, 18});
    ASSERT_TRUE(button->popover()->isOpen());
    // A second click on the face closes the popover; it must not close it and then reopen it from
    // the same press.
    driver.click(*button, {20, 18});
    EXPECT_FALSE(button->popover()->isOpen());
    EXPECT_FALSE(button->isOpen());
    // A third click opens it again, so the face is not stuck closed after the second click.
    driver.click(*button, {20, 18});
    EXPECT_TRUE(button->popover()->isOpen());
    // Escape on the popover also closes it and clears the button's open state.
    QTest::keyClick(button->popover(), Qt::Key_Escape);
    EXPECT_FALSE(button->popover()->isOpen());
    EXPECT_FALSE(button->isOpen());
}

TEST(PickRow, IndicatorAndTitleFollowTheState)
{
    ManualClock clock;
    // Outside withAnimation, setOn jumps straight to its end values. A size of 0 reads "0 MB". On,
    // the dot is 7 with no ring; off, it grows to 11, goes invisible and the ring shows.
    PickRow plain(true, std::nullopt, "All items", 0, false, {});
    EXPECT_EQ(plain.sizeText(), "0 MB");
    EXPECT_EQ(plain.dotDiameter(), 7);
    EXPECT_EQ(plain.ringOpacity(), 0);
    plain.setOn(false);
    EXPECT_EQ(plain.dotDiameter(), 11);
    EXPECT_EQ(plain.dotOpacity(), 0);
    EXPECT_EQ(plain.ringOpacity(), 1);

    // Inside an animation the dot fades in while it shrinks.
    withAnimation(Spring{0.35, 1}, [&] { plain.setOn(true); });
    clock.advance(0.08);
    EXPECT_GT(plain.dotDiameter(), 7);
    EXPECT_LT(plain.dotDiameter(), 11);
    EXPECT_GT(plain.dotOpacity(), 0);
    EXPECT_LT(plain.dotOpacity(), 1);
    clock.advance(1);
    EXPECT_EQ(plain.dotDiameter(), 7);

    // A row with a colour keeps an 11 dot whether on or off. A size of 1.25 reads "1.2 GB".
    PickRow coloured(false, 0x7FCF9A, "Safe to delete", 1.25, false, {});
    EXPECT_EQ(coloured.dotDiameter(), 11);
    coloured.setOn(true);
    EXPECT_EQ(coloured.dotDiameter(), 11);
    EXPECT_EQ(coloured.sizeText(), "1.2 GB");
}

TEST(CloseButton, OnlyTheCircleTakesClicks)
{
    ManualClock clock;
    ControlHost host;
    int closes = 0;
    auto* close = host.add(new CloseButton([&] { ++closes; }));
    WidgetDriver driver(host.window);
    // At 28 × 28 the circle's radius is 14, so the corner (1, 1), about 18 from the centre, lies
    // outside it and (14, 14) is its centre.
    EXPECT_EQ(close->size(), QSize(28, 28));
    EXPECT_EQ(close->toolTip(), "Close");
    EXPECT_EQ(close->accessibleName(), "Close");
    driver.click(*close, {1, 1}); // corner: outside the circle
    EXPECT_EQ(closes, 0);
    driver.click(*close, {14, 14});
    EXPECT_EQ(closes, 1);

    // In and out quickly: the look eases back from where it was, no jump.
    clock.advance(0.05);
    // Hover is caught partway through easing in, 0.05 s after the click.
    const double partway = close->hover();
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 1);
    driver.leave();
    clock.advance(1.0 / 60);
    // One 60 Hz frame after leaving, hover is still above 0 and has moved back by at most 0.05, so
    // it eases down from where it was and does not jump.
    EXPECT_GT(close->hover(), 0);
    EXPECT_LE(close->hover(), partway + 0.05);
    clock.advance(1);
    EXPECT_EQ(close->hover(), 0);
}

TEST(Menus, Renderings)
{
    // Each look gets its own scope and its own host, menu and window.
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        ControlHost host(dark, QBoxLayout::TopToBottom);
        CountingMenu menu;
        auto* panel = host.add(new DropPanel(menu.column));
        host.add(new CloseButton({}));
        WidgetDriver driver(host.window);
        // From off the controls, so the pointer enters in each look's window.
        driver.leave();
        // Hovering row b puts a hover state in the saved image.
        driver.move(*menu.b, {40, 15});
        const QImage image = host.window.grab().toImage();
        saveTestImage(image, dark ? "menu-rows-dark" : "menu-rows-light");

        // The picked row's dot is filled in its kind's colour; the other row's
        // dot, at the same place, is only a ring.
        const QColor kind(0xB7A5F4);
        // A colour counts as a's kind when its red, green and blue differences from it add up to
        // less than 60.
        const auto near = [&](const QColor& c) {
            return std::abs(c.red() - kind.red()) + std::abs(c.green() - kind.green()) + std::abs(c.blue() - kind.blue())
                   < 60;
        };
        std::optional<QPointF> dot;
        // Scans the first 48 px of row a at mid-height and keeps a point 2 px past the first
        // matching pixel, so the point sits inside the filled dot.
        for (int x = 0; x < 48 && !dot; ++x)
            if (near(colourAt(image, host.window, *menu.a, {double(x), menu.a->height() / 2.0})))
                dot = QPointF(x + 2, menu.a->height() / 2.0);
        ASSERT_TRUE(dot.has_value());
        EXPECT_TRUE(near(colourAt(image, host.window, *menu.a, *dot)));
        // The same point in row b must not show a's colour, since that dot is only a ring.
        EXPECT_FALSE(near(colourAt(image, host.window, *menu.b, *dot)));
        // The panel must have painted something.
        EXPECT_TRUE(hasInk(image, rectIn(host.window, *panel)));
    }
}

TEST(Popover, PaintsAnOpaquePanelWithItsArrowWhereNothingComposites)
{
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        ControlHost host(dark, QBoxLayout::LeftToRight, {16, 16, 300, 300});
        CountingMenu menu;
        auto* button = host.add(new MenuButton(new QLabel("Everything"), new DropPanel(menu.column)));
        WidgetDriver driver(host.window);
        driver.click(*button, {20, 18});
        Popover* popover = button->popover();
        // An ASSERT here, because the pixel checks below only hold for an opaque panel.
        ASSERT_TRUE(popover->opaque());
        const QImage image = popover->grab().toImage();
        saveTestImage(image, dark ? "popover-dark" : "popover-light");
        // Opaque panel colour inside, the arrow's tip filled, its shoulders clear.
        const QColor panel = Color::panel.resolve(dark);
        const QPointF tip = popover->arrowTip();
        // Sampled across the middle, 8 px above the bottom edge, away from the arrow.
        const QColor inside = image.pixelColor(image.width() / 2, image.height() - 8);
        EXPECT_EQ(inside.alpha(), 255);
        EXPECT_NEAR(inside.red(), panel.red(), 3);
        // 20 px beside the tip, near the top edge, is a shoulder outside the mask; the tip's own
        // column at y = 6 is inside it.
        EXPECT_FALSE(popover->mask().contains(QPoint(int(tip.x()) - 20, 2)));
        EXPECT_TRUE(popover->mask().contains(QPoint(int(tip.x()), 6)));
        // Closed so that the next look starts with no popover left open.
        popover->close();
    }
}
