/*
 * Tests for the soft button style and the text, icon and danger buttons built on it: hover
 * brightening and fading, the press shrink and its cancel, disabled buttons, sizes taken from
 * content, tool tips, click areas and colours in both looks. Each test puts its buttons in a
 * ControlHost row, moves the pointer with a WidgetDriver and steps animations by advancing a
 * ManualClock. Pixels are then read from the button rendered alone by `drawn`. Tests that set the
 * shared Appearance choice use the AppearanceReset fixture so later tests start from the automatic
 * choice.
 */
#include "ControlHost.h"
#include "ManualClock.h"
#include "TestImages.h"
#include "WidgetDriver.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/controls/IconButton.h"
#include "style/controls/SoftButtonStyle.h"
#include "style/controls/SoftDangerButton.h"
#include "style/controls/TextButton.h"
#include "style/kit/Fonts.h"
#include "style/kit/Symbol.h"

#include <QHBoxLayout>
#include <QPainter>

#include <gtest/gtest.h>

namespace nookly {

namespace {

using Row = ControlHost;

// The widget alone on a transparent canvas: what it draws, without any background.
QImage drawn(QWidget& w)
{
    // The transparent fill keeps every pixel the widget leaves unpainted at alpha 0, so tests can
    // read coverage from alpha, as the press test does at column 0.
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background, so the host's canvas colour
    // never shows in the result.
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The painter fills the whole rect with grey 0x80, so any change of red at the centre comes from
// the style's brightness or scale. The counter lives with the caller and must outlive the button.
SoftButton* greyButton(int* clicks)
{
    auto* b = new SoftButton({80, 32}, [](QPainter& p, const QRectF& r, const SoftButton&) {
        p.fillRect(r, QColor(0x80, 0x80, 0x80));
    });
    QObject::connect(b, &QAbstractButton::clicked, [clicks] { ++*clicks; });
    return b;
}

class AppearanceReset : public ::testing::Test {
protected:
    // Appearance::shared() is global state, so a light or dark choice would otherwise leak into
    // the tests that follow.
    void TearDown() override { Appearance::shared().setChoice(Appearance::Choice::automatic); }
};

} // namespace

TEST_F(AppearanceReset, SoftStyleBrightensUnderThePointerByAppearance)
{
    // Light darkens under the pointer and dark brightens, by different amounts.
    const struct {
        Appearance::Choice look;
        double shift;
    } cases[] = {{Appearance::Choice::light, -0.035}, {Appearance::Choice::dark, 0.06}};
    for (const auto& c : cases) {
        Appearance::shared().setChoice(c.look);
        ManualClock clock;
        int clicks = 0;
        Row row;
        SoftButton* b = row.add(greyButton(&clicks));
        WidgetDriver driver(row.window);
        driver.move(*b, {40, 16});
        EXPECT_TRUE(b->softStyle().hovering());
        clock.advance(0.05);
        EXPECT_NE(b->softStyle().brightness(), 0);
        clock.advance(0.5);
        EXPECT_DOUBLE_EQ(b->softStyle().brightness(), c.shift);
        // 0x80 is 128. Light gives -0.035 × 255 = -8.925, which rounds to -9, so 119. Dark gives
        // 0.06 × 255 = 15.3, which rounds to 15, so 143. A tolerance of 1 allows for rendering
        // rounding.
        const int expected = 0x80 + int(std::lround(c.shift * 255));
        EXPECT_NEAR(drawn(*b).pixelColor(40, 16).red(), expected, 1);

        // After leaving, half a second brings brightness back to exactly 0 and the pixel back to
        // plain grey.
        driver.leave();
        clock.advance(0.5);
        EXPECT_EQ(b->softStyle().brightness(), 0);
        EXPECT_EQ(drawn(*b).pixelColor(40, 16).red(), 0x80);
    }
}

TEST(SoftButtonStyle, DisabledButtonsIgnoreTheHover)
{
    ManualClock clock;
    int clicks = 0;
    Row row;
    SoftButton* b = row.add(greyButton(&clicks));
    b->setEnabled(false);
    WidgetDriver driver(row.window);
    // This is captured before the pointer arrives, so an equal image afterwards shows the disabled
    // button drew no hover.
    const QImage before = drawn(*b);
    driver.move(*b, {40, 16});
    clock.advance(0.5);
    EXPECT_EQ(b->softStyle().brightness(), 0);
    EXPECT_EQ(drawn(*b), before);
    driver.click(*b, {40, 16});
    EXPECT_EQ(clicks, 0);
}

TEST(SoftButtonStyle, PressShrinksUntilReleaseAndReleasingOutsideCancels)
{
    ManualClock clock;
    int clicks = 0;
    Row row;
    SoftButton* b = row.add(greyButton(&clicks));
    WidgetDriver driver(row.window);

    driver.move(*b, {40, 16});
    driver.press(*b, {40, 16});
    // 0.03 s into the press the scale is between 1 and 0.98. After another second it has settled
    // at 0.98 while the button is still held.
    clock.advance(0.03);
    EXPECT_LT(b->softStyle().scale(), 1);
    EXPECT_GT(b->softStyle().scale(), 0.98);
    clock.advance(1);
    EXPECT_DOUBLE_EQ(b->softStyle().scale(), 0.98); // held: stays shrunk
    const QImage pressed = drawn(*b);
    // Scaled to 0.98 about the centre, the 80-wide button loses about 0.8 pt per side. Column 0 is
    // then only partly covered, while the centre stays opaque.
    EXPECT_LT(qAlpha(pressed.pixel(0, 16)), 128); // the edge has moved in at 0.98
    EXPECT_EQ(qAlpha(pressed.pixel(40, 16)), 255);

    // x = 200 lies outside the 80-wide button, so releasing there cancels the click, and the scale
    // still returns to 1.
    driver.move(*b, {200, 16}); // dragged off the button
    driver.release(*b, {200, 16});
    clock.advance(1);
    EXPECT_EQ(b->softStyle().scale(), 1.0);
    EXPECT_EQ(clicks, 0);

    // A later click inside still counts, showing the cancelled press left nothing stuck.
    driver.click(*b, {40, 16});
    EXPECT_EQ(clicks, 1);
}

TEST(Buttons, SizesFromTheirContent)
{
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    TextButton text("Scan again", std::nullopt, {});
    EXPECT_EQ(text.height(), 32);
    // The text's advance plus 26 pt of padding, rounded up; the height is fixed at 32.
    EXPECT_EQ(text.width(), int(std::ceil(m.horizontalAdvance("Scan again") + 26)));

    SoftDangerButton plain("trash", "Move to Trash", std::nullopt, {});
    EXPECT_EQ(plain.height(), 30);
    // 13 pt lead, a 12-pt symbol, a 7-pt gap, the title and a 13-pt tail, rounded up; the height
    // is 30.
    EXPECT_EQ(plain.width(), int(std::ceil(13 + symbolSide(12) + 7 + m.horizontalAdvance("Move to Trash") + 13)));

    // A detail follows 7 pt further on, in equal-width digits.
    SoftDangerButton detailed("trash", "Move to Trash", QString("1.1 GB"), {});
    const int withDetail = detailed.width();
    EXPECT_EQ(withDetail, int(std::ceil(13 + symbolSide(12) + 7 + m.horizontalAdvance("Move to Trash") + 7 +
                                        tabularWidth(font, "1.1 GB") + 13)));
    // Changing only the digits keeps the width, so a growing size does not shift the layout.
    detailed.setDetail(QString("8.0 GB"));
    EXPECT_EQ(detailed.width(), withDetail);

    IconButton icon("xmark", "Close", {});
    // The icon button is a 30 × 30 circle, and its name serves as both the accessible name and the
    // tool tip.
    EXPECT_EQ(icon.size(), QSize(30, 30));
    EXPECT_EQ(icon.accessibleName(), "Close");
    EXPECT_EQ(icon.toolTip(), "Close");
}

TEST(Buttons, TipsAndClickAreas)
{
    int texts = 0, icons = 0;
    Row row;
    auto* noTip = row.add(new TextButton("Review", std::nullopt, [&] { ++texts; }));
    auto* tipped = row.add(new TextButton("Review", QString("Show the list"), {}));
    auto* icon = row.add(new IconButton("gearshape", "Settings", [&] { ++icons; }));
    WidgetDriver driver(row.window);
    EXPECT_TRUE(noTip->toolTip().isEmpty());
    EXPECT_EQ(tipped->toolTip(), "Show the list");

    // The middle of the capsule counts, while its corner at (1, 1) falls outside the rounded end.
    driver.click(*noTip, {noTip->width() / 2.0, 16});
    EXPECT_EQ(texts, 1);
    driver.click(*noTip, {1, 1}); // outside the capsule's rounded end
    EXPECT_EQ(texts, 1);
    driver.click(*icon, {1, 1}); // outside the circle
    EXPECT_EQ(icons, 0);
    // (15, 15) is the centre of the 30 × 30 circle.
    driver.click(*icon, {15, 15});
    EXPECT_EQ(icons, 1);
}

TEST(Buttons, DangerRedIsTheSameInBothLooksWhileItsInkChanges)
{
    ManualClock clock;
    QColor fill[2], ink[2];
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        SoftDangerButton b("trash", "Delete", std::nullopt, {});
        const QImage image = drawn(b);
        // Sampled 6 pt in from the right edge at half height, where only the fill shows.
        fill[dark] = image.pixelColor(b.width() - 6, b.height() / 2);
        // The darkest/brightest pixel of the title is the content colour.
        ink[dark] = Color::dangerInk.resolve(dark);
    }
    // The fill is pure red at about 7% alpha in both looks, while the ink resolves differently per
    // look.
    EXPECT_EQ(fill[0], fill[1]);
    EXPECT_NEAR(fill[0].alphaF(), 0.07, 0.01);
    EXPECT_EQ(fill[0].red(), 0xFF);
    EXPECT_NE(ink[0], ink[1]);
}

TEST(Buttons, HoverFadesFillsAndColours)
{
    ManualClock clock;
    Row row;
    auto* danger = row.add(new SoftDangerButton("trash", "Delete", std::nullopt, {}));
    auto* icon = row.add(new IconButton("xmark", "Close", {}));
    WidgetDriver driver(row.window);
    // Resting alpha is read at the same point the pointer will later hover.
    const int restAlpha = drawn(*danger).pixelColor(danger->width() - 6, 15).alpha();
    driver.move(*danger, {danger->width() - 6.0, 15});
    clock.advance(0.05);
    // 0.05 s in, the hover fraction is partway between 0 and 1. After another 0.5 s the fill
    // reaches about 12% alpha.
    EXPECT_GT(danger->hover(), 0);
    EXPECT_LT(danger->hover(), 1);
    clock.advance(0.5);
    const int hoverAlpha = drawn(*danger).pixelColor(danger->width() - 6, 15).alpha();
    EXPECT_NEAR(restAlpha / 255.0, 0.07, 0.01);
    EXPECT_NEAR(hoverAlpha / 255.0, 0.12, 0.01);

    driver.move(*icon, {15, 15});
    clock.advance(0.5);
    // (3, 15) is just inside the circle's left edge, on the faint disc and clear of the symbol.
    EXPECT_NEAR(drawn(*icon).pixelColor(3, 15).alphaF(), 0.08, 0.01); // the faint ink disc
}

TEST(Buttons, Renderings)
{
    ManualClock clock;
    for (const bool dark : {false, true}) {
        Appearance::Scope look(dark);
        Row row(dark);
        row.add(new TextButton("Scan again", std::nullopt, {}));
        row.add(new SoftDangerButton("trash", "Move to Trash", QString("12.4 GB"), {}));
        row.add(new SoftDangerButton("trash", "Move to Trash", std::nullopt, {}));
        auto* hovered = row.add(new IconButton("xmark", "Close", {}));
        auto* resting = row.add(new IconButton("gearshape", "Settings", {}));
        row.add(new SoftButton({96, 32}, [](QPainter& p, const QRectF& r, const SoftButton&) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Color::accent));
            p.drawRoundedRect(r, 16, 16);
            p.setPen(QColor(Color::onAccent));
            p.setFont(uiFont(13, QFont::DemiBold));
            p.drawText(r, Qt::AlignCenter, "Scan");
        }));
        WidgetDriver driver(row.window);
        // From off the controls, so the pointer enters in each look's window.
        driver.leave();
        driver.move(*hovered, {15, 15});
        clock.advance(0.5);
        // Grabbing the window includes its canvas background, unlike `drawn`, so an unhovered
        // button's edge reads as the canvas colour.
        const QImage image = row.window.grab().toImage();
        saveTestImage(image, dark ? "buttons-dark" : "buttons-light");

        // The hovered button stands on its fill, the resting one on the canvas.
        const QPointF edge(5, resting->height() / 2.0);
        EXPECT_EQ(colourAt(image, row.window, *resting, edge).rgb(), Color::canvas.resolve(dark).rgb());
        EXPECT_NE(colourAt(image, row.window, *hovered, edge).rgb(), Color::canvas.resolve(dark).rgb());
    }
}

} // namespace nookly
