/*
 * These tests check the capsule menu label, the drop panel and the fade-tail effect, then render a
 * small drop-down scene in both looks. Controls sit in a ControlHost window, and a WidgetDriver
 * sends clicks, moves and leaves to it. A ManualClock steps the shared frame clock in 1/60 s
 * frames, so an animation can be sampled partway and again once it has settled. Renderings go
 * through saveTestImage, and the pixel checks read the captured image.
 */
#include "ControlHost.h"
#include "ManualClock.h"
#include "TestImages.h"
#include "WidgetDriver.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/controls/CapsuleMenuLabel.h"
#include "style/controls/DropPanel.h"
#include "style/controls/FadeTail.h"
#include "style/kit/Symbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include <gtest/gtest.h>

namespace nookly {

namespace {

using Host = ControlHost;

} // namespace

TEST(CapsuleMenuLabel, OpenKeepsTheHoverFillAndTurnsTheChevron)
{
    // Declared before the host, so it is destroyed after it: the frame clock gets its own time
    // source back only once the widgets are gone.
    ManualClock clock;
    Host host;
    auto* label = host.add(new CapsuleMenuLabel(new QLabel("All kinds")));
    int clicks = 0;
    QObject::connect(label, &QAbstractButton::clicked, [&] { ++clicks; });
    WidgetDriver driver(host.window);
    EXPECT_EQ(label->height(), 36);
    EXPECT_EQ(label->fillAmount(), 0);

    // The content's area takes clicks too.
    driver.click(*label, label->content()->geometry().center());
    EXPECT_EQ(clicks, 1);
    // Half a second is 30 frames of 1/60 s, which is enough for the hover fill to reach 1.
    clock.advance(0.5);
    EXPECT_EQ(label->fillAmount(), 1);

    withAnimation(Spring{0.3, 1}, [&] { label->setOpen(true); });
    // 0.05 s is three frames. The spring has started but not finished, so the turn must lie
    // strictly between 0 and 180.
    clock.advance(0.05);
    EXPECT_GT(label->chevronTurn(), 0);
    EXPECT_LT(label->chevronTurn(), 180);
    clock.advance(1);
    EXPECT_EQ(label->chevronTurn(), 180);

    driver.leave();
    clock.advance(1);
    // Leaving the label does not clear the fill while it is open; the fill drops only when
    // setOpen(false) below closes it.
    EXPECT_EQ(label->fillAmount(), 1); // still open: still trackHover
    label->setOpen(false);             // no animation: the chevron snaps back
    EXPECT_EQ(label->chevronTurn(), 0);
    EXPECT_EQ(label->fillAmount(), 0);
}

// The label's width follows its content's size hint after a text change, and the text is never
// squeezed below its own hint.
TEST(CapsuleMenuLabel, GrowsWithItsContent)
{
    auto* text = new QLabel("Safe");
    Host host;
    CapsuleMenuLabel& label = *host.add(new CapsuleMenuLabel(text));
    WidgetDriver driver(host.window);
    EXPECT_EQ(text->font().pixelSize(), 13);
    const int narrow = label.width();
    EXPECT_EQ(text->geometry().left(), 12);
    text->setText("Safe to delete, everyone's");
    // setText only queues the relayout, so the posted events must be delivered before the width is
    // read; otherwise the old width would still show.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_GT(label.width(), narrow + 60);
    EXPECT_EQ(label.width(), label.sizeHint().width());
    EXPECT_EQ(text->width(), text->sizeHint().width()); // never truncated
    // 12 pt, the content, 8 pt, the 9 pt chevron's square, 14 pt.
    EXPECT_EQ(label.width(), 12 + text->width() + 8 + int(std::ceil(symbolSide(9))) + 14);
}

TEST(DropPanel, InsetsItsContentBySixPoints)
{
    auto* column = new QWidget;
    new QVBoxLayout(column);
    column->layout()->setContentsMargins(0, 0, 0, 0);
    // A column with zero margins and no children adds nothing, so the 12 x 12 hint is just the
    // 6-point inset on each side.
    DropPanel empty(column);
    EXPECT_EQ(empty.sizeHint(), QSize(12, 12));

    auto* label = new QLabel("Projects");
    DropPanel panel(label);
    EXPECT_EQ(label->font().pixelSize(), 13);
    panel.adjustSize();
    EXPECT_EQ(panel.width(), label->sizeHint().width() + 12);
    // The inset is the same on every side: the width is the label's hint plus 6 + 6, and the
    // label's top-left sits at (6, 6).
    EXPECT_EQ(label->geometry().topLeft(), QPoint(6, 6));
}

namespace {

// Fills its whole rect opaquely with one colour. Over the white window, how far each pixel has
// turned white shows how strongly FadeTail has faded it there.
class Solid : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x11, 0x11, 0x13)); }
};

} // namespace

TEST(FadeTail, FadesOnlyTheLastEighteenPercent)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, Qt::white);
    window.setPalette(p);
    auto* solid = new Solid;
    solid->setParent(&window);
    solid->setGeometry(0, 0, 200, 20);
    solid->setGraphicsEffect(new FadeTail);
    window.resize(200, 20);
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    saveTestImage(image, "fadetail");

    // Darkness is 255 minus the red value on the middle row. White reads 0, and the untouched fill
    // reads 255 - 0x11 = 238.
    auto darkness = [&](int x) { return 255 - image.pixelColor(x, 10).red(); };
    const int full = 255 - 0x11;
    EXPECT_NEAR(darkness(10), full, 2);
    EXPECT_NEAR(darkness(160), full, 3); // 80 %: untouched
    // The last 18 % of 200 px runs from 164 to 200, so x = 182 is its middle and should be about
    // half as dark.
    EXPECT_NEAR(darkness(182), full * 0.5, 12); // halfway through the fade
    // The last column is almost white, so the fade reaches nearly full transparency at the right
    // edge.
    EXPECT_LT(darkness(199), 12);
}

TEST(DropDown, Renderings)
{
    ManualClock clock;
    for (const bool dark : {false, true}) {
        // Every Color drawn in this iteration resolves against the chosen look until the scope
        // ends.
        Appearance::Scope look(dark);
        Host host(dark);
        auto* closed = host.add(new CapsuleMenuLabel(new QLabel("All kinds")));
        auto* open = host.add(new CapsuleMenuLabel(new QLabel("Safe to delete")));
        open->setOpen(true);
        auto* panel = host.add(new DropPanel(new QLabel("Projects\nDeveloper\nAI tools")));
        panel->setAutoFillBackground(true);
        WidgetDriver driver(host.window);
        const QImage image = host.window.grab().toImage();
        saveTestImage(image, dark ? "dropdown-dark" : "dropdown-light");

        // The open capsule is filled apart from the closed one.
        const QPointF edge(6, closed->height() / 2.0);
        EXPECT_NE(colourAt(image, host.window, *open, edge).rgb(), colourAt(image, host.window, *closed, edge).rgb());
        EXPECT_NE(colourAt(image, host.window, *closed, edge).rgb(), Color::canvas.resolve(dark).rgb());
    }
}

} // namespace nookly
