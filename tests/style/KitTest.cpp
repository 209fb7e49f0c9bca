#include "TestImages.h"
#include "style/kit/Fonts.h"
#include "style/kit/RoundedDivide.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

// Pixels with any ink, and the strongest alpha, inside `area` (pixels).
struct Ink {
    int count = 0;
    int maxAlpha = 0;
};
Ink inkIn(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            ink.count += a > 0;
            ink.maxAlpha = std::max(ink.maxAlpha, a);
        }
    return ink;
}

} // namespace

TEST(Fonts, DesignPointsAreLogicalPixelsInInterWithFallback)
{
    const QFont f = uiFont(13, QFont::DemiBold, 0.5);
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_EQ(f.weight(), QFont::DemiBold);
    EXPECT_EQ(f.families(), (QStringList{"Inter", "DejaVu Sans"}));
    EXPECT_EQ(QFontInfo(f).family(), "Inter");
    EXPECT_DOUBLE_EQ(f.letterSpacing(), 0.5);
    EXPECT_NEAR(QFontInfo(uiFont(12.5)).pixelSize(), 12.5, 0.51);

    // Tracking widens a text by the tracking per character.
    const QString word = "Nookly";
    const double plain = QFontMetricsF(uiFont(13)).horizontalAdvance(word);
    const double tracked = QFontMetricsF(uiFont(13, QFont::Normal, 1)).horizontalAdvance(word);
    EXPECT_NEAR(tracked - plain, word.size(), 0.01);
}

TEST(Fonts, TabularDigitsKeepEveryNumberTheSameWidth)
{
    const QFont f = uiFont(13);
    const QFontMetricsF m(f);
    ASSERT_NE(m.horizontalAdvance("1111"), m.horizontalAdvance("0000")); // proportional figures by default
    EXPECT_DOUBLE_EQ(tabularWidth(f, "over 1111 MB"), tabularWidth(f, "over 0000 MB"));
    EXPECT_DOUBLE_EQ(tabularWidth(f, "1.0 GB"), tabularWidth(f, "7.4 GB"));
    EXPECT_DOUBLE_EQ(tabularWidth(f, "GB"), m.horizontalAdvance("GB"));

    QImage image = canvas(120, 20);
    QPainter p(&image);
    p.setFont(f);
    const double end1 = drawTabular(p, {0, 14}, "41 files");
    const double end2 = drawTabular(p, {0, 14}, "88 files");
    EXPECT_DOUBLE_EQ(end1, end2);
    EXPECT_DOUBLE_EQ(end1, tabularWidth(f, "41 files"));
}

TEST(Symbols, EveryNameDrawsTintedInk)
{
    const QColor tint(0xD5, 0x37, 0x2C);
    QImage sheet = canvas(int(std::size(symbolTable)) * 24, 24, 2, Qt::white);
    QPainter sheetPainter(&sheet);
    int column = 0;
    for (const SymbolEntry& entry : symbolTable) {
        const auto symbol = Symbol::named(QString::fromLatin1(entry.name));
        ASSERT_TRUE(symbol) << entry.name;
        const QPixmap pixmap = symbolPixmap(*symbol, 14, tint, QFont::Normal, 2);
        EXPECT_EQ(pixmap.width(), int(std::ceil(symbolSide(14) * 2))) << entry.name;
        const QImage image = pixmap.toImage();
        const Ink ink = inkIn(image);
        EXPECT_GT(ink.count, 20) << entry.name;
        // Every drawn pixel carries the tint; only coverage varies.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200) {
                    EXPECT_LE(std::abs(c.red() - tint.red()) + std::abs(c.green() - tint.green()), 6) << entry.name;
                }
            }
        drawSymbol(sheetPainter, QRectF(column * 24, 0, 24, 24), *symbol, 14, tint);
        ++column;
    }
    sheetPainter.end();
    saveTestImage(sheet, "kit-symbols");
    EXPECT_FALSE(Symbol::named(u"no.such.symbol"));
    EXPECT_EQ(Symbol("trash").icon(), std::string_view("trash-2"));
}

TEST(Symbols, HeavierWeightsDrawThickerOutlines)
{
    const Ink light = inkIn(symbolPixmap("folder", 16, Qt::black, QFont::Light, 2).toImage());
    const Ink regular = inkIn(symbolPixmap("folder", 16, Qt::black, QFont::Normal, 2).toImage());
    const Ink bold = inkIn(symbolPixmap("folder", 16, Qt::black, QFont::Bold, 2).toImage());
    EXPECT_LT(light.count, regular.count);
    EXPECT_LT(regular.count, bold.count);
}

TEST(Shadow, BlursOnceAndCopiesTheSameImageWherever)
{
    QImage image = canvas(160, 60, 2);
    QPainter p(&image);
    const QColor shadow(0, 0, 0, int(0.12 * 255));
    drawShadow(p, capsule(QRectF(10, 10, 50, 26)), shadow, 1.5, {0, 1});
    drawShadow(p, capsule(QRectF(90, 10, 50, 26)), shadow, 1.5, {0, 1});
    p.end();
    saveTestImage(image, "kit-shadow");

    // Both copies are identical, pixel for pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 140; ++x)
            ASSERT_EQ(image.pixel(x, y), image.pixel(x + 160, y)) << x << "," << y;
    // Full strength inside the shape, fading beyond its edge, nothing far away.
    EXPECT_NEAR(qAlpha(image.pixel(70, 46)), shadow.alpha(), 2);
    const int edge = qAlpha(image.pixel(70, 10 * 2 + 26 * 2 + 2 + 2));
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, shadow.alpha());
    EXPECT_EQ(qAlpha(image.pixel(70, 110)), 0);
}

TEST(Shadow, CapsulesOfAnyWidthShareOneBlurAndLookTheSame)
{
    const QColor shadow(0, 0, 0, 26);
    for (const double width : {60.0, 97.25, 181.5}) {
        const QRectF rect(10.5, 12, width, 26);
        QImage whole = canvas(220, 60, 2), pieced = canvas(220, 60, 2);
        {
            QPainter p(&whole);
            drawShadow(p, capsule(rect), shadow, 4, {0, 1});
        }
        {
            QPainter p(&pieced);
            drawCapsuleShadow(p, rect, shadow, 4, {0, 1});
        }
        if (width > 150) {
            saveTestImage(whole, "kit-capsule-shadow-blurred");
            saveTestImage(pieced, "kit-capsule-shadow-stretched");
        }
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                worst = std::max(worst, std::abs(qAlpha(whole.pixel(x, y)) - qAlpha(pieced.pixel(x, y))));
        EXPECT_LE(worst, 2) << width;
    }

    // Growing or sliding, a capsule of one height is never blurred again.
    QImage image = canvas(220, 60, 2);
    QPainter p(&image);
    drawCapsuleShadow(p, QRectF(0, 0, 80, 30), shadow, 4, {0, 1});
    const long long blurs = shadowBlurCount();
    for (double width = 80; width < 200; width += 0.37)
        drawCapsuleShadow(p, QRectF(width / 10, 0, width, 30), shadow, 4, {0, 1});
    EXPECT_EQ(shadowBlurCount(), blurs);
}

// Every box width a blur can take, every sum its 8-bit pixels can make: the
// reciprocals round as division does, the 16-bit one wherever it says so, and
// it says so for the narrow boxes shadows use.
TEST(Shadow, ReciprocalsRoundEveryBoxAsDivisionWould)
{
    for (int width = 1; width <= 513; width += 2) {
        const RoundedDivide wide(width);
        const RoundedDivide16 narrow(width);
        for (int n = 0; n <= 255 * width; ++n) {
            const int expected = (n + width / 2) / width;
            ASSERT_EQ(wide(std::uint32_t(n)), expected) << n << " / " << width;
            if (narrow.exact()) {
                ASSERT_EQ(narrow(std::uint16_t(n)), expected) << n << " / " << width << " in 16 bits";
            }
        }
    }
    for (int width : {3, 5, 7, 9, 11, 13, 15})
        EXPECT_TRUE(RoundedDivide16(width).exact()) << width;
}

// The plain form of the blur: every box's sum divided and rounded as it is
// taken, three passes along the rows, then three down the columns.
QImage plainBlur(QImage mask, int r)
{
    const int w = mask.width(), h = mask.height(), width = 2 * r + 1;
    auto pass = [&](bool rows) {
        const QImage from = mask.copy();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int i = -r; i <= r; ++i) {
                    const int u = rows ? x + i : x, v = rows ? y : y + i;
                    if (u >= 0 && u < w && v >= 0 && v < h)
                        sum += from.constScanLine(v)[u];
                }
                mask.scanLine(y)[x] = uchar((sum + width / 2) / width);
            }
    };
    for (bool rows : {true, true, true, false, false, false})
        pass(rows);
    return mask;
}

// The blur divides by a reciprocal, in 16 bits where that stays exact and in
// 64 bits past it; either way it must round every box as plain division does,
// in boxes narrower than the mask and wider than it.
TEST(Shadow, BlursAsPlainRoundedBoxesWould)
{
    QImage mask(64, 200, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QRectF(44.3, 3.6, 17.2, 45.1));
    }
    // Rows near full strength, each even but unlike its neighbours: down the
    // columns, boxes' sums come close to their largest and take every
    // remainder, where an inexact divide slips.
    for (int y = 0; y < mask.height(); ++y)
        std::fill_n(mask.scanLine(y), 40, uchar(230 + (11 * y) % 26));
    // r = 1, 3 and 7 in 16 bits; 8 and 25 (wider than the mask) in 64.
    for (double sigma : {1.0, 3.5, 7.6, 8.4, 25.2}) {
        const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
        SCOPED_TRACE(r);
        QImage blurred = mask.copy();
        blurMask(blurred, sigma);
        const QImage plain = plainBlur(mask, r);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                ASSERT_EQ(blurred.constScanLine(y)[x], plain.constScanLine(y)[x]) << x << "," << y;
    }
}

TEST(Shapes, OutlinesStayInsideTheirShape)
{
    QImage image = canvas(100, 40, 2);
    QPainter p(&image);
    strokeCapsuleInside(p, QRectF(10, 5, 80, 30), 0.5, Qt::black);
    p.end();
    // Nothing outside the 80 x 30 box (in pixels: 20..180 x 10..70).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < 20 || x >= 180 || y < 10 || y >= 70) {
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
            }
    EXPECT_GT(inkIn(image, QRect(90, 10, 20, 2)).maxAlpha, 100); // the top edge is drawn

    const QPainterPath r = continuousRect(QRectF(0, 0, 100, 60), 12);
    EXPECT_EQ(r.boundingRect(), QRectF(0, 0, 100, 60));
    EXPECT_FALSE(r.contains(QPointF(1, 1)));
    EXPECT_TRUE(r.contains(QPointF(50, 30)));
    EXPECT_TRUE(r.contains(QPointF(20, 1))); // the edge runs straight past the corner's reach
}

} // namespace nookly
