/*
 * These tests exercise the Segmented<T> control, which is bound to an Observed value or to a Prefs
 * setting. They cover its natural size in every variant and a click setting the binding. They also
 * follow the selection capsule, read through pill(), as it slides under a spring driven by
 * ManualClock frames, and check that the slide never blurs a shadow again. Further tests cover the
 * capsule following changes made elsewhere and a value that matches no option. The rest check
 * equal options, accessible buttons, hover tracking, renderings in both looks, and two controls
 * kept in step through one setting.
 */
#include "ControlHost.h"
#include "ManualClock.h"
#include "TestImages.h"
#include "WidgetDriver.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/controls/Segmented.h"
#include "style/kit/Shadow.h"

#include "platform/state/Prefs.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace nookly {

namespace {

struct Host : ControlHost {
    // Passes TopToBottom, so the added controls stack in one column. The light look is the
    // default.
    explicit Host(bool dark = false) : ControlHost(dark, QBoxLayout::TopToBottom) {}
};

using Scope = Segmented<QString>;

// Builds a host holding the two-option scope control bound to `value`. The control comes back
// through `out` and the host is returned, so the test decides how long both live.
std::unique_ptr<Host> scopeHost(Observed<QString>& value, bool large, Scope** out)
{
    auto host = std::make_unique<Host>();
    *out = host->add(new Scope({{"mac", "Whole Mac"}, {"me", "Just me"}}, bind(value), large));
    return host;
}

} // namespace

TEST(Segmented, TakesItsNaturalSizeForEveryVariant)
{
    Observed<QString> value("folders");
    const struct {
        bool large;
        bool icons;
        int height;
        double faceHeight;
    } cases[] = {{false, false, 32, 26}, {true, false, 40, 34}, {false, true, 36, 30}, {true, true, 40, 34}};
    for (const auto& c : cases) {
        std::vector<Symbol> symbols;
        if (c.icons)
            symbols = {"folder", "doc"};
        Segmented<QString> s({{"folders", "Folders"}, {"files", "Files"}}, bind(value), c.large, false, symbols);
        EXPECT_EQ(s.height(), c.height) << c.large << c.icons;
        EXPECT_EQ(s.segmentFrame(0).height(), c.faceHeight);
        EXPECT_EQ(s.segmentFrame(1).x() - s.segmentFrame(0).right(), 2); // 2 pt apart
        if (c.icons) {
            EXPECT_EQ(s.segmentFrame(0).width(), 46);
            EXPECT_EQ(s.width(), 3 + 46 + 2 + 46 + 3);
        }
        // A layout never stretches or squeezes it.
        QWidget box;
        auto* row = new QHBoxLayout(&box);
        row->addWidget(&s);
        box.resize(900, 200);
        box.show();
        QApplication::processEvents();
        EXPECT_EQ(s.size(), s.sizeHint());
        // `box` is declared after `s`, so it is destroyed first and would delete its child widget.
        // Detaching `s` keeps box from deleting an object on the stack.
        s.setParent(nullptr);
    }

    // Text insets: 12 pt a side, 18 when large.
    Segmented<QString> small({{"a", "Whole Mac"}}, bind(value));
    Segmented<QString> large({{"a", "Whole Mac"}}, bind(value), true);
    // Removing the insets, 24 for the small control and 36 for the large one, leaves the text
    // width. The ratio of the two text widths should be close to the font sizes' ratio, 14 / 13,
    // which is about 1.077.
    const double smallText = small.segmentFrame(0).width() - 24;
    const double largeText = large.segmentFrame(0).width() - 36;
    EXPECT_GT(largeText, smallText); // 14 pt against 13 pt
    EXPECT_NEAR(largeText / smallText, 14.0 / 13.0, 0.03);
}

TEST(Segmented, ClickingASegmentSetsTheBindingAndSlidesTheCapsule)
{
    ManualClock clock;
    Observed<QString> scope("mac");
    Scope* s = nullptr;
    auto host = scopeHost(scope, true, &s);
    WidgetDriver driver(host->window);
    // pill() is empty when no segment matches the value, so it must be checked before it is
    // dereferenced.
    ASSERT_TRUE(s->pill());
    EXPECT_EQ(*s->pill(), s->segmentFrame(0));

    int clicks = 0;
    QObject::connect(s, &SegmentedBase::clicked, [&] { ++clicks; });
    driver.click(*s, s->segmentRect(1).center());
    EXPECT_EQ(scope.peek(), "me");
    EXPECT_EQ(clicks, 1);

    // The capsule slides over 0.32 s: on its way after a tenth of a second, there after a second.
    EXPECT_EQ(s->pill()->x(), s->segmentFrame(0).x());
    // A tenth of a second is six frames, which is partway through the 0.32 s slide.
    clock.advance(0.1);
    const QRectF midway = *s->pill();
    EXPECT_GT(midway.x(), s->segmentFrame(0).x());
    EXPECT_LT(midway.x(), s->segmentFrame(1).x());
    QImage mid = s->grab().toImage();
    saveTestImage(mid, "segmented-midslide");

    // Inside the moving capsule only the capsule and the overlay's colours show:
    // the base row's ink2 text is covered exactly where the capsule is.
    const qreal dpr = mid.devicePixelRatio();
    // Shifted by 3 to match the widget's own coordinates, then shrunk 3 points on each side and 2
    // on the top and bottom, so the sampling stays off the capsule's edge.
    const QRectF inside = midway.translated(3, 3).adjusted(3, 2, -3, -2);
    int overlayPixels = 0;
    for (int y = int(inside.top() * dpr); y < int(inside.bottom() * dpr); ++y)
        for (int x = int(inside.left() * dpr); x < int(inside.right() * dpr); ++x) {
            const QColor c = mid.pixelColor(x, y);
            // Blue and red must stay within 6. ink2, 0x5B5F66, has blue 11 above red, so any
            // base-row text showing through would fail here.
            ASSERT_LE(std::abs(c.blue() - c.red()), 6) << x << "," << y;
            overlayPixels += c.lightness() > 128;
        }
    EXPECT_GT(overlayPixels, 20); // some light overlay text is there

    clock.advance(1.0);
    EXPECT_EQ(*s->pill(), s->segmentFrame(1));
    // Once the capsule has settled, nothing is animating and the frame clock stops running.
    EXPECT_FALSE(FrameClock::shared().running());

    // Clicking the chosen segment again writes the same value and reports the click.
    driver.click(*s, s->segmentRect(1).center());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(scope.peek(), "me");
    EXPECT_EQ(*s->pill(), s->segmentFrame(1));
}

// Segments of different widths make the capsule change width as it slides. Its shadow blur should
// be made once and then reused for every width.
TEST(Segmented, ASlideBetweenSegmentsOfDifferentWidthsBlursNoShadow)
{
    ManualClock clock;
    Observed<QString> scope("mac");
    Scope* s = nullptr;
    auto host = scopeHost(scope, false, &s);
    WidgetDriver driver(host->window);
    ASSERT_NE(s->segmentFrame(0).width(), s->segmentFrame(1).width());
    // Grabbing once before the click makes the first blur happen here, so the count taken after
    // the click leaves it out.
    s->grab(); // the first drawing of the capsule blurs its shadow

    driver.click(*s, s->segmentRect(1).center());
    const long long blurs = shadowBlurCount();
    // Sixty frames of 1/60 s make one second, enough for the 0.32 s slide to finish.
    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60);
        s->grab();
    }
    EXPECT_EQ(*s->pill(), s->segmentFrame(1));
    EXPECT_EQ(shadowBlurCount(), blurs);
}

TEST(Segmented, FollowsTheBindingChangedElsewhere)
{
    ManualClock clock;
    Observed<QString> scope("mac");
    Scope* s = nullptr;
    auto host = scopeHost(scope, false, &s);
    WidgetDriver driver(host->window);

    scope.set("me"); // no animation: the capsule jumps on the next turn
    QApplication::sendPostedEvents();
    EXPECT_EQ(*s->pill(), s->segmentFrame(1));

    // The spring comes from the caller's withAnimation around set(). 0.05 s later the capsule has
    // left the second segment, and after 2 s it rests on the first.
    withAnimation(Spring{0.4, 1}, [&] { scope.set("mac"); }); // the caller's own spring
    QApplication::sendPostedEvents();
    clock.advance(0.05);
    EXPECT_GT(s->pill()->x(), s->segmentFrame(0).x());
    clock.advance(2);
    EXPECT_EQ(*s->pill(), s->segmentFrame(0));
}

// A value outside the options leaves pill() empty, and no dark capsule is drawn. Hover still
// works: the segment under the pointer reports itself.
TEST(Segmented, AValueThatMatchesNoOptionShowsNoCapsule)
{
    ManualClock clock;
    Observed<QString> scope("elsewhere");
    Scope* s = nullptr;
    auto host = scopeHost(scope, false, &s);
    WidgetDriver driver(host->window);
    EXPECT_FALSE(s->pill());

    QImage image = s->grab().toImage();
    saveTestImage(image, "segmented-nomatch");
    // No selection capsule: nothing as dark as `selected` in the light look.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_GT(image.pixelColor(x, y).lightness(), 0x30) << x << "," << y;

    // Every segment shows the hover capsule under the pointer.
    driver.move(*s, s->segmentRect(0).center());
    clock.advance(0.5);
    EXPECT_EQ(s->hovered(), 0);
}

// Two options share the value 7: the capsule goes on the first of them, and both buttons report
// checked.
TEST(Segmented, EqualOptionsMarkTheFirstAndBothCountAsSelected)
{
    Observed<int> value(7);
    Segmented<int> s({{7, "One"}, {7, "Two"}, {8, "Three"}}, bind(value));
    EXPECT_EQ(*s.pill(), s.segmentFrame(0));

    // Accessibility: each segment is a button named by its title, "selected" when its value is bound.
    const auto buttons = s.findChildren<QAbstractButton*>();
    // One accessible button per segment; the checks index them in segment order.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->accessibleName(), "One");
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[2]->isChecked());
    EXPECT_TRUE(buttons[2]->toolTip().isEmpty()); // text segments carry no tooltip
}

// Moving quickly back and forth leaves the hover on the last segment reached, and leaving the
// control clears it.
TEST(Segmented, QuickMovesBetweenSegmentsEndOnTheSecond)
{
    ManualClock clock;
    Observed<QString> browse("folders");
    Host host;
    auto* s = host.add(new Segmented<QString>({{"folders", "Folders"}, {"files", "Files"}}, bind(browse), false,
                                               false, {"folder", "doc"}));
    WidgetDriver driver(host.window);
    EXPECT_EQ(s->findChildren<QAbstractButton*>()[1]->toolTip(), "Files"); // icon segments show their title

    driver.move(*s, s->segmentRect(0).center());
    EXPECT_EQ(s->hovered(), 0);
    driver.move(*s, s->segmentRect(1).center());
    EXPECT_EQ(s->hovered(), 1);
    driver.move(*s, s->segmentRect(0).center());
    driver.move(*s, s->segmentRect(1).center());
    EXPECT_EQ(s->hovered(), 1);
    driver.leave();
    EXPECT_FALSE(s->hovered());
}

// Four variants are drawn in each look. `a` is bound to two of them, and the test only requires
// that a non-empty image comes out.
TEST(Segmented, RendersEveryVariantInBothLooks)
{
    Observed<QString> a("mac"), b("files"), c("map");
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        Host host(dark);
        host.add(new Scope({{"mac", "Whole Mac"}, {"me", "Just me"}}, bind(a), true));
        host.add(new Segmented<QString>({{"folders", "Folders"}, {"files", "Files"}}, bind(b), false, false,
                                        {"folder", "doc"}));
        host.add(new Segmented<QString>({{"map", "Map"}, {"arc", "3D"}, {"list", "List"}}, bind(c), false, true));
        host.add(new Scope({{"mac", "Whole Mac"}, {"me", "Just me"}}, bind(a)));
        host.window.adjustSize();
        const QImage image = host.window.grab().toImage();
        saveTestImage(image, dark ? "segmented-dark" : "segmented-light");
        EXPECT_FALSE(image.isNull());
    }
}

TEST(Segmented, TwoControlsBoundToOneSettingFollowEachOther)
{
    ManualClock clock;
    // A fresh temporary directory, so no earlier value of "scope" is read and both bindings start
    // from the default "mac".
    QTemporaryDir dir;
    Prefs prefs(dir.filePath("nookly.conf"));
    Host host;
    const std::vector<std::pair<QString, QString>> options{{"mac", "Whole Mac"}, {"me", "Just me"}};
    auto* start = host.add(new Scope(options, prefs.bindText("scope", "mac"), true));
    auto* settings = host.add(new Scope(options, prefs.bindText("scope", "mac")));
    WidgetDriver driver(host.window);

    driver.click(*settings, settings->segmentRect(1).center());
    EXPECT_EQ(prefs.text("scope"), "me");
    // Delivers the queued change to the other control, which then starts its own slide from the
    // first segment.
    QApplication::sendPostedEvents();
    // The other control slides with the same spring, from where it was.
    EXPECT_EQ(start->pill()->x(), start->segmentFrame(0).x());
    clock.advance(0.1);
    EXPECT_GT(start->pill()->x(), start->segmentFrame(0).x());
    clock.advance(1);
    EXPECT_EQ(*start->pill(), start->segmentFrame(1));
}

} // namespace nookly
