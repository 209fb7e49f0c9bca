/*
 * Drives a SizeSlider bound to an observed position from 0 to 100, using synthetic mouse events
 * and a manually advanced clock. The tests check how a position maps to a knob x and a bubble
 * text, and that pressing and dragging write the position back and pin it at 0 and 100. They also
 * cover the hover bubble's fade, the pressed knob's scale, renderings in both looks, and the
 * rolling number after an animated change.
 */
#include "ControlHost.h"
#include "ManualClock.h"
#include "TestImages.h"
#include "WidgetDriver.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/controls/SizeSlider.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// A window with room above the slider for its bubble.
struct SliderHost : ControlHost {
    Observed<double> position;
    // Declared after position, so it is built after it: members are initialised in declaration
    // order, and bind(position) needs a constructed position.
    SizeSlider* slider;
    explicit SliderHost(double start = 0, bool dark = false)
        : ControlHost(dark, QBoxLayout::TopToBottom, {44, 40, 44, 12}), position(start),
          slider(add(new SizeSlider(bind(position))))
    {
    }
};

} // namespace

TEST(SizeSlider, KnobAndBubbleFollowThePosition)
{
    // The knob sits at 12 + 3.2 × position, so 0 gives 12, 50 gives 172 and 49.969 gives 171.9008.
    // The last four cases straddle the points where the text turns from megabytes to one-decimal
    // gigabytes and from one decimal to whole gigabytes.
    const struct {
        double position;
        double knobX;
        const char* text;
    } cases[] = {
        {0, 12, "over 20 MB"},          {50, 172, "over 1.0 GB"},       {100, 332, "over 50 GB"},
        {49.969, 171.9008, "over 1024 MB"}, {49.98, 171.936, "over 1.0 GB"}, {79.37, 265.984, "over 10.0 GB"},
        {79.39, 266.048, "over 10 GB"},
    };
    for (const auto& c : cases) {
        Observed<double> position(c.position);
        SizeSlider slider(bind(position));
        EXPECT_EQ(slider.size(), QSize(344, 48));
        EXPECT_NEAR(slider.knobX(), c.knobX, 1e-9) << c.position;
        EXPECT_EQ(slider.bubbleText(), c.text) << c.position;
    }
}

TEST(SizeSlider, PressCountsAsTheFirstDragStepAndDragsPinAtTheEnds)
{
    ManualClock clock;
    SliderHost host(30);
    WidgetDriver driver(host.window);
    SizeSlider& s = *host.slider;

    // Hovering first, then pressing on the knob's spot for 50, moves the position from 30 to 50 at
    // the press itself.
    driver.move(s, {172, 24});
    driver.press(s, {172, 24});
    EXPECT_TRUE(s.dragging());
    EXPECT_DOUBLE_EQ(host.position.peek(), 50);
    EXPECT_EQ(s.bubbleText(), "over 1.0 GB");

    // Out of the control to the left and right: pinned at 0 and 100, still dragging.
    driver.move(s, {-60, 90});
    EXPECT_EQ(host.position.peek(), 0);
    EXPECT_TRUE(s.active());
    driver.move(s, {420, 24});
    EXPECT_EQ(host.position.peek(), 100);
    clock.advance(0.5);
    EXPECT_NEAR(s.bubbleOpacity(), 1, 1e-9); // shown all along the drag

    driver.release(s, {420, 24});
    EXPECT_FALSE(s.dragging());
    EXPECT_EQ(host.position.peek(), 100); // stays where the last step put it
    EXPECT_FALSE(s.active());
    clock.advance(0.5);
    EXPECT_EQ(s.bubbleOpacity(), 0);

    // A click in a margin gives an end.
    driver.click(s, {4, 30});
    EXPECT_EQ(host.position.peek(), 0);
    // x 340 lies past the track's right end at 332, as x 4 lies before its left end at 12.
    driver.click(s, {340, 30});
    EXPECT_EQ(host.position.peek(), 100);
}

TEST(SizeSlider, ActivityFadesTheBubbleWhileDragScalesTheKnobAtOnce)
{
    ManualClock clock;
    SliderHost host(50);
    WidgetDriver driver(host.window);
    SizeSlider& s = *host.slider;
    EXPECT_EQ(s.bubbleOpacity(), 0);
    EXPECT_EQ(s.knobScale(), 1);

    driver.move(s, {172, 24}); // hover: the bubble fades in on the 0.2 s spring
    EXPECT_TRUE(s.active());
    // Partway through the spring the opacity is strictly between 0 and 1; another 0.5 s brings it
    // to exactly 1.
    clock.advance(0.05);
    EXPECT_GT(s.bubbleOpacity(), 0);
    EXPECT_LT(s.bubbleOpacity(), 1);
    clock.advance(0.5);
    EXPECT_EQ(s.bubbleOpacity(), 1);

    // Already active: pressing switches the knob to 1.15 at once, releasing back.
    driver.press(s, {172, 24});
    EXPECT_EQ(s.knobScale(), 1.15);
    driver.release(s, {172, 24});
    EXPECT_EQ(s.knobScale(), 1.0);
    EXPECT_TRUE(s.active());

    // The bubble stands above the slider, centred on the knob.
    ASSERT_NE(s.bubble(), nullptr);
    const QRect bubble = s.bubble()->geometry();
    // x 172 is the knob's centre at position 50, mapped into window points so it can be compared
    // with the bubble's geometry.
    const QPoint knob = s.mapTo(&host.window, QPoint(172, 0));
    EXPECT_NEAR(bubble.center().x(), knob.x(), 1.5);
    EXPECT_LT(bubble.top(), knob.y());
}

TEST(SizeSlider, FollowsThePositionSetElsewhere)
{
    SliderHost host(0);
    WidgetDriver driver(host.window);
    host.position.set(100);
    // Flushes posted events so the change has reached the slider before knobX is read.
    QApplication::sendPostedEvents();
    EXPECT_EQ(host.slider->knobX(), 332);
}

TEST(SizeSlider, Renderings)
{
    ManualClock clock;
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        for (const double position : {0.0, 50.0, 100.0}) {
            SliderHost host(position, dark);
            WidgetDriver driver(host.window);
            // Hovering over the knob shows the bubble. At 100 the knob is also pressed, so its
            // scaled look is drawn, and 0.5 s lets the fades settle before the grab.
            driver.move(*host.slider, {host.slider->knobX(), 24});
            if (position == 100)
                driver.press(*host.slider, {host.slider->knobX(), 24});
            clock.advance(0.5);
            const QImage image = host.window.grab().toImage();
            saveTestImage(image, QStringLiteral("sizeslider-%1-%2").arg(position).arg(dark ? "dark" : "light"));

            // The knob's centre is the window colour, ringed by ink at its edge.
            const QPoint centre = host.slider->mapTo(&host.window, QPoint(int(host.slider->knobX()), 24));
            EXPECT_EQ(image.pixelColor(centre).rgb(), Color::canvas.resolve(dark).rgb());
            if (position == 100)
                driver.release(*host.slider, {host.slider->knobX(), 24});
        }
    }
}

TEST(SizeSlider, AnAnimatedChangeRollsTheNumberWhileDragsChangeItAtOnce)
{
    ManualClock clock;
    SliderHost host(50);
    WidgetDriver driver(host.window);
    SizeSlider& s = *host.slider;
    EXPECT_EQ(s.numberChange(), 1);

    // The text jumps to the new value at once, while numberChange starts from 0 and rises to 1
    // over the spring.
    withAnimation(Spring{0.3, 1}, [&] { host.position.set(100); });
    QApplication::sendPostedEvents();
    EXPECT_EQ(s.bubbleText(), "over 50 GB");
    EXPECT_EQ(s.numberChange(), 0);
    clock.advance(0.1);
    EXPECT_GT(s.numberChange(), 0);
    EXPECT_LT(s.numberChange(), 1);
    clock.advance(1);
    EXPECT_EQ(s.numberChange(), 1);

    // A press at x 100 moves the position through a drag step, which changes the number without a
    // roll, so numberChange stays at 1.
    driver.move(s, {100, 24});
    driver.press(s, {100, 24});
    QApplication::sendPostedEvents();
    EXPECT_EQ(s.numberChange(), 1);
    driver.release(s, {100, 24});
}

} // namespace nookly
