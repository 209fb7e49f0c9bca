/*
 * Tests the cleanup row widget: each RowHost puts one CleanRow in a ControlHost window and keeps
 * the row's on and open state itself, the way the panel does. The row's callbacks count toggles,
 * flips and reveals, and they push the new state back through setOn and setOpen. Each test drives
 * clicks and hover through a WidgetDriver, advances a ManualClock and processes events so the
 * animations finish. It then checks heights, tooltips, button visibility and pixel colours taken
 * from grabbed images. Renderings saves images in both appearances and compares sample pixels
 * against the canvas colour.
 */
#include "platform/desktop/Appearance.h"
#include "results/cleanup/CleanRow.h"
#include "style/Color.h"
#include "style/ControlHost.h"
#include "style/ManualClock.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace nookly {

namespace {

// A row whose on and open the test keeps, as the panel would.
struct RowHost {
    ControlHost host;
    bool on;
    bool open;
    int flips = 0;
    int toggles = 0;
    int reveals = 0;
    CleanRow* row;

    // The three callbacks passed to CleanRow, in order, are toggle (open), flip (on) and reveal.
    // An empty std::function for reveal gives a row without a folder button. The lambdas capture
    // this, so a RowHost must stay where it was built.
    RowHost(CleanRow::Content content, bool on_, bool open_, bool withReveal, bool dark = false)
        : host(dark, QBoxLayout::TopToBottom), on(on_), open(open_)
    {
        host.window.resize(420, 200);
        // row is assigned before any click can fire a callback, so the lambdas always find it set.
        row = host.add(new CleanRow(
            std::move(content), on, open, [this] { ++toggles; open = !open; row->setOpen(open); },
            [this] { ++flips; on = !on; row->setOn(on); },
            withReveal ? std::function<void()>([this] { ++reveals; }) : std::function<void()>()));
        // The stretch takes the window's spare height, so the row keeps its own height, for
        // example 44 when shut, instead of filling the 200-pixel window.
        static_cast<QBoxLayout*>(host.window.layout())->addStretch();
    }
};

// The defaults give a row with name, size 12.34, owner "guest", explanation text and risk 2.
// Passing std::nullopt gives a row with no owner.
CleanRow::Content itemContent(std::optional<QString> owner = QString("guest"))
{
    return {QStringLiteral("Xcode DerivedData"), 12.34, owner,
            QStringLiteral("Build products Xcode makes again when it needs them."), 2};
}

QImage grab(QWidget& w)
{
    // The pixmap is turned into a QImage so single pixels can be read with pixelColor.
    return w.grab().toImage();
}

} // namespace

TEST(CleanRow, SummaryClickTogglesAndTickBoxOnlyFlips)
{
    ManualClock clock;
    RowHost h(itemContent(), false, false, true);
    WidgetDriver driver(h.host.window);
    // A shut row is 44 high. The tooltip tells what ticking will do.
    EXPECT_EQ(h.row->height(), 44);
    EXPECT_EQ(h.row->tickBox()->toolTip(), "Add to Clean up");

    // The point (11, 11) lies inside the tick box, so only the flip callback runs and the row does
    // not open.
    driver.click(*h.row->tickBox(), {11, 11});
    EXPECT_EQ(h.flips, 1);
    EXPECT_EQ(h.toggles, 0);
    EXPECT_TRUE(h.row->isOn());
    EXPECT_EQ(h.row->tickBox()->toolTip(), "Leave out");

    // The point (60, 22) lies in the summary strip, so the click toggles open and leaves the tick
    // alone.
    driver.click(*h.row, {60, 22});
    EXPECT_EQ(h.toggles, 1);
    EXPECT_EQ(h.flips, 1);
    // Advancing the manual clock by one second and then handling events lets the opening animation
    // reach its end, so openAmount is exactly 1.
    clock.advance(1);
    QApplication::processEvents();
    EXPECT_EQ(h.row->openAmount(), 1);
    EXPECT_GT(h.row->height(), 44 + 40);
    ASSERT_NE(h.row->folderButton(), nullptr);
    EXPECT_TRUE(h.row->folderButton()->isVisible());
    EXPECT_EQ(h.row->folderButton()->toolTip(), "Show in Folder");
    driver.click(*h.row->folderButton(), QPointF(h.row->folderButton()->rect().center()));
    EXPECT_EQ(h.reveals, 1);
    EXPECT_EQ(h.toggles, 1); // the detail's button does not fold the row

    // A click in the detail does nothing; a click on the summary closes.
    driver.click(*h.row, {60, 60});
    EXPECT_EQ(h.toggles, 1);
    driver.click(*h.row, {60, 22});
    EXPECT_EQ(h.toggles, 2);
    clock.advance(1);
    QApplication::processEvents();
    EXPECT_EQ(h.row->height(), 44);
    EXPECT_FALSE(h.row->folderButton()->isVisible());
}

TEST(CleanRow, DetailShowsRiskOwnerAndFolderOnlyWhenGiven)
{
    ManualClock clock;
    RowHost with(itemContent(), true, true, true);
    RowHost without(itemContent(std::nullopt), true, true, false);
    WidgetDriver d1(with.host.window);
    WidgetDriver d2(without.host.window);
    // No reveal callback was given, so no folder button is built at all.
    EXPECT_EQ(without.row->folderButton(), nullptr);

    // The owner chip is a faint ink capsule after the risk label; without an
    // owner that place stays clear.
    const QImage a = grab(*with.row);
    const QImage b = grab(*without.row);
    const double lineY = with.row->height() - 12 - 11;
    int differing = 0;
    // Of the 150 pixels between x 150 and 299, more than 40 must differ between the row with an
    // owner and the one without.
    for (int x = 150; x < 300; ++x)
        differing += a.pixelColor(x, int(lineY)) != b.pixelColor(x, int(lineY));
    EXPECT_GT(differing, 40);
    // The risk meter is filled two thirds in the "Some risk" colour.
    const QColor meter = a.pixelColor(30 + 10, int(lineY));
    EXPECT_NEAR(meter.red(), 0xE2, 30);
    EXPECT_NEAR(meter.green(), 0xA1, 30);
}

TEST(CleanRow, RingFollowsHoverOnlyWhileOff)
{
    ManualClock clock;
    RowHost off(itemContent(), false, false, false);
    WidgetDriver driver(off.host.window);
    // This samples one pixel below the tick box's top edge, 11 pixels in, where the ring is drawn.
    const QPoint ringAt = off.row->tickBox()->geometry().topLeft() + QPoint(11, 1);
    // Leaving first makes the starting colour the unhovered one.
    driver.leave();
    const QColor before = grab(*off.row).pixelColor(ringAt);
    driver.move(*off.row, {60, 22});
    // Half a second on the manual clock lets the hover fade run before the second grab.
    clock.advance(0.5);
    EXPECT_TRUE(off.row->hovering());
    const QColor after = grab(*off.row).pixelColor(ringAt);
    EXPECT_LT(after.lightness(), before.lightness()); // ink3 at 1 instead of 0.7, over a faint fill

    RowHost on(itemContent(), true, false, false);
    WidgetDriver d2(on.host.window);
    d2.leave();
    // A ticked box is sampled at its centre, and hover must not change that pixel at all.
    const QColor onBefore = grab(*on.row).pixelColor(on.row->tickBox()->geometry().center());
    d2.move(*on.row, {60, 22});
    clock.advance(0.5);
    EXPECT_EQ(grab(*on.row).pixelColor(on.row->tickBox()->geometry().center()), onBefore);
}

TEST(CleanRow, Renderings)
{
    // Appearance::Scope sets the look for this loop pass only. The three rows are: a ticked shut
    // one without a reveal, an unticked open one with a reveal, and an unticked open one.
    for (bool dark : {false, true}) {
        Appearance::Scope look(dark);
        ManualClock clock;
        ControlHost host(dark, QBoxLayout::TopToBottom);
        host.window.resize(400, 260);
        auto* caches = host.add(new CleanRow({QStringLiteral("Caches"), 7.25, std::nullopt,
                               QStringLiteral("pip, npm, Thumbnails and 4 more"), 1},
                              true, false, {}, {}, {}));
        auto* project = host.add(new CleanRow({QStringLiteral("Old project"), 0.42, QStringLiteral("guest"),
                               QStringLiteral("A folder of source code with a long explanation that needs a second "
                                              "line and then goes on far beyond it so that it must be cut off."),
                               3},
                              false, true, {}, {}, [] {}));
        host.add(new CleanRow({QStringLiteral("Simulator"), 3.5, std::nullopt, QStringLiteral("A test phone."), 1},
                              false, true, {}, {}, [] {}));
        static_cast<QBoxLayout*>(host.window.layout())->addStretch();
        WidgetDriver driver(host.window);
        const QImage image = host.window.grab().toImage();
        saveTestImage(image, dark ? "cleanup-rows-dark" : "cleanup-rows-light");

        // A ticked row's box is filled, an unticked one is a ring round its
        // row's ground; an open row stands on a card, a shut one on the canvas.
        const auto inBox = [&](const CleanRow& row) {
            // Samples the tick box's centre column a quarter of the way down, where a filled box
            // and a ring differ.
            const QAbstractButton& box = *row.tickBox();
            return colourAt(image, host.window, box, {box.width() / 2.0, 0.25 * box.height()}).rgb();
        };
        // The point (4, 20) is near the row's left edge. There a shut row shows the canvas colour
        // exactly, and an open row shows its card.
        const QPointF cardEdge(4, 20);
        EXPECT_NE(inBox(*caches), inBox(*project));
        EXPECT_EQ(colourAt(image, host.window, *caches, cardEdge).rgb(), Color::canvas.resolve(dark).rgb());
        EXPECT_NE(colourAt(image, host.window, *project, cardEdge).rgb(), Color::canvas.resolve(dark).rgb());
    }
}

} // namespace nookly
