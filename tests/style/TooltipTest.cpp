#include "ManualClock.h"
#include "TestImages.h"

#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/InstantTip.h"
#include "style/Tooltip.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

namespace nookly {

namespace {

// The panel fill is lighter than the backgrounds here; the shadow around it darker.
bool lighter(QColor a, QColor b)
{
    return a.lightness() > b.lightness();
}

// Counts the clicks that reach it.
class Target : public QWidget {
public:
    using QWidget::QWidget;
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// A window with a view carrying a tip and a target right under where the tip shows.
struct TipWindow {
    TipWindow(const std::optional<QString>& text)
    {
        window.resize(300, 200);
        window.setAutoFillBackground(true);
        below = new Target(&window);
        below->setGeometry(100, 60, 80, 40);
        view = new Target(&window);
        view->setGeometry(100, 100, 80, 30);
        instantTip(view, text);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kHangMs));
    }
    QWidget* bubble() const { return window.findChild<QWidget*>(QStringLiteral("instantTipBubble")); }
    bool showing() const { return bubble() && bubble()->isVisible(); }

    QWidget window;
    Target* below = nullptr;
    Target* view = nullptr;
};

} // namespace

TEST(InstantTip, ShowsAtOnceAboveTheViewAndFadesOut)
{
    ManualClock clock;
    TipWindow w(QStringLiteral("Moved to the Trash"));
    EXPECT_FALSE(w.showing());

    QTest::mouseMove(w.window.windowHandle(), QPoint(140, 115));
    clock.advance(1.0 / 60);
    ASSERT_TRUE(w.showing()); // the first frame, no waiting
    clock.advance(0.5);
    saveTestImage(w.window.grab().toImage(), "instant-tip");

    // Centred on the view, its top 30 points above the view's top.
    const QImage shot = w.window.grab().toImage();
    const QColor background = shot.pixelColor(5, 5);
    int top = -1;
    for (int y = 0; y < 100 && top < 0; ++y)
        if (lighter(shot.pixelColor(140, y), background))
            top = y;
    EXPECT_NEAR(top, 70, 1);
    int left = 140, right = 140;
    // Along a row inside the top inset, above the text.
    while (left > 0 && lighter(shot.pixelColor(left - 1, 72), background))
        --left;
    while (right < 299 && lighter(shot.pixelColor(right + 1, 72), background))
        ++right;
    EXPECT_NEAR((left + right + 1) / 2.0, 140, 1.5);
    EXPECT_GT(right - left, 60); // one line of text

    // The bubble never takes a click: the widget beneath gets it.
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 80));
    EXPECT_EQ(w.below->clicks, 1);

    QTest::mouseMove(w.window.windowHandle(), QPoint(20, 180));
    clock.advance(0.03);
    EXPECT_TRUE(w.showing()); // fading
    clock.advance(0.5);
    EXPECT_FALSE(w.showing());
}

TEST(InstantTip, FollowsItsViewWhenAContainerMovesIt)
{
    // A scroll or a layout moves the view's container, not the view itself.
    ManualClock clock;
    QWidget window;
    window.resize(300, 200);
    auto* container = new QWidget(&window);
    container->setGeometry(0, 0, 300, 200);
    auto* view = new Target(container);
    view->setGeometry(100, 100, 80, 30);
    instantTip(view, QStringLiteral("Details"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangMs));
    QTest::mouseMove(window.windowHandle(), QPoint(140, 115));
    clock.advance(0.5);
    auto* bubble = window.findChild<QWidget*>(QStringLiteral("instantTipBubble"));
    ASSERT_TRUE(bubble && bubble->isVisible());
    const QPoint before = bubble->pos();

    container->move(-40, 25);
    clock.advance(0.1);
    EXPECT_EQ(bubble->pos(), before + QPoint(-40, 25));
}

TEST(InstantTip, NoTextNeverShows)
{
    ManualClock clock;
    TipWindow w(std::nullopt);
    QTest::mouseMove(w.window.windowHandle(), QPoint(140, 115));
    clock.advance(0.5);
    EXPECT_FALSE(w.showing());
    EXPECT_EQ(FrameClock::shared().subscribers(), 0);
}

TEST(TooltipDraw, PaintsTheBubbleWhereItsFrameSays)
{
    for (bool dark : {false, true}) {
        Appearance::Scope look(dark);
        QImage canvas(240, 120, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(dark ? QColor(0x1D1D20) : QColor(0xF4F3F0));
        QPainter p(&canvas);
        const QRectF anchor(200, 20, 30, 20);
        p.fillRect(anchor, QColor(0xB7A5F4));
        tooltipDraw(p, QStringLiteral("Reveal in Files"), anchor, canvas.size());
        const QRectF bottomAnchor(10, 90, 30, 20);
        p.fillRect(bottomAnchor, QColor(0x9ED4C1));
        tooltipDraw(p, QStringLiteral("Move to Trash"), bottomAnchor, canvas.size());
        p.end();
        saveTestImage(canvas, dark ? "tooltip-draw-dark" : "tooltip-draw-light");

        // Held 4 from the right edge; flipped above the bottom anchor.
        const QColor bg = canvas.pixelColor(120, 5);
        // (Pixels in the bubble's side insets, clear of the text.)
        EXPECT_TRUE(lighter(canvas.pixelColor(233, 57), bg)) << dark;
        EXPECT_FALSE(lighter(canvas.pixelColor(238, 57), bg)) << dark;
        EXPECT_TRUE(lighter(canvas.pixelColor(6, 73), bg)) << dark; // above the anchor
        EXPECT_EQ(canvas.pixelColor(20, 116), bg) << dark;           // nothing below it
    }
}

TEST(TooltipDraw, ALongTextIsMeasuredWithin260PointsAndWraps)
{
    QImage canvas(700, 200, QImage::Format_ARGB32_Premultiplied);
    const QColor back(0x1D1D20);
    canvas.fill(back);
    Appearance::Scope look(true);
    QPainter p(&canvas);
    const QRectF anchor(300, 10, 100, 20);
    tooltipDraw(p, QStringLiteral("Move these seven items to the Trash and empty it so that the space comes back"), anchor,
                canvas.size());
    p.end();
    saveTestImage(canvas, "tooltip-draw-long");

    // The bubble's fill row by row and column by column (the shadow is darker than
    // the background here, the panel lighter).
    int left = 350, right = 350, bottom = 36;
    while (left > 0 && lighter(canvas.pixelColor(left - 1, 40), back))
        --left;
    while (right < 699 && lighter(canvas.pixelColor(right + 1, 40), back))
        ++right;
    while (bottom < 199 && lighter(canvas.pixelColor(left + 3, bottom + 1), back))
        ++bottom;
    EXPECT_LE(right - left + 1, 260 + 16 + 1);
    EXPECT_GE(right - left + 1, 200);
    EXPECT_NEAR((left + right + 1) / 2.0, 350, 1); // still centred under the anchor
    EXPECT_GT(bottom - 36 + 1, 2 * 13); // two lines at least
}

} // namespace nookly
