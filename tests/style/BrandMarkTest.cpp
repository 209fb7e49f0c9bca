#include "style/BoxOutline.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <vector>
#include "TestImages.h"
#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/LogoShape.h"
#include "style/Wordmark.h"
#include <QPainter>

namespace nookly {

namespace {

std::vector<QPointF> corners(const QPainterPath& path)
{
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

} // namespace

TEST(BoxOutline, PassesThroughTheDesignPoints)
{
    const std::vector<QPointF> design{{20, 20}, {390, 20}, {580, 132}, {580, 420}, {210, 420}, {20, 308}, {20, 20}};
    EXPECT_EQ(corners(BoxOutline::path(QRectF(0, 0, 600, 440))), design);

    // Stretched into any rectangle, each point keeps its place in proportion.
    const QRectF r(10, 20, 60, 88);
    std::vector<QPointF> scaled;
    for (const QPointF& p : design)
        scaled.emplace_back(r.left() + p.x() * r.width() / 600, r.top() + p.y() * r.height() / 440);
    const std::vector<QPointF> got = corners(BoxOutline::path(r));
    ASSERT_EQ(got.size(), scaled.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x(), scaled[i].x()) << i;
        EXPECT_DOUBLE_EQ(got[i].y(), scaled[i].y()) << i;
    }
}

TEST(Wordmark, DefaultLayoutFollowsTheDesign)
{
    const Wordmark::Layout l = Wordmark::layout(44);
    EXPECT_DOUBLE_EQ(l.size.width(), 60);
    EXPECT_DOUBLE_EQ(l.size.height(), 44);
    EXPECT_DOUBLE_EQ(l.stroke, 2.5);
    EXPECT_DOUBLE_EQ(l.fontSize, 11);
    EXPECT_DOUBLE_EQ(l.tracking, -0.15);
    EXPECT_NEAR(l.first.x(), 18.6, 1e-12);
    EXPECT_NEAR(l.first.y(), 11.2, 1e-12);
    EXPECT_NEAR(l.second.x(), 44.4, 1e-12);
    EXPECT_NEAR(l.second.y(), 33.6, 1e-12);
    EXPECT_EQ(Wordmark().size(), QSize(60, 44));
    EXPECT_EQ(Wordmark(52).size(), QSize(71, 52)); // the start screen's: 70.9 wide
    EXPECT_EQ(Wordmark().accessibleName(), "Nookly");
}

TEST(LogoShape, SizeAndAStrokeNeverThinnerThan1_8)
{
    EXPECT_NEAR(LogoShape::frameSize(18).width(), 24.545, 0.001);
    EXPECT_NEAR(LogoShape::strokeWidth(18), 1.882, 0.001);
    EXPECT_DOUBLE_EQ(LogoShape::strokeWidth(17), 1.8);
    EXPECT_DOUBLE_EQ(LogoShape::strokeWidth(10), 1.8);
    EXPECT_DOUBLE_EQ(LogoShape::strokeWidth(44), 4.6);
    EXPECT_EQ(LogoShape().size(), QSize(25, 18));
    EXPECT_EQ(LogoShape().accessibleName(), "Nookly");
}

TEST(BrandMarks, RenderTheOutlineThroughTheDesignPointsInBothLooks)
{
    for (bool dark : {false, true}) {
        Appearance::Scope look(dark);
        const QColor back = Color::canvas.resolve(dark);
        QImage image(2 * 300, 2 * 240, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(back);
        QPainter p(&image);
        Wordmark::paint(p, QPointF(10, 10), 176); // k = 0.4
        LogoShape::paint(p, QRectF(QPointF(10, 200), LogoShape::frameSize(18)));
        Wordmark::paint(p, QPointF(200, 190), 44);
        p.end();
        saveTestImage(image, dark ? "brand-marks-dark" : "brand-marks-light");

        // Every corner of the big mark's outline is drawn in ink; the cut corners
        // and the middle of the box stay background.
        const QColor ink = Color::ink.resolve(dark);
        const QPointF corners[] = {{20, 20}, {390, 20}, {580, 132}, {580, 420}, {210, 420}, {20, 308}};
        for (const QPointF& c : corners) {
            const QPoint px = ((QPointF(10, 10) + c * 0.4) * 2).toPoint();
            EXPECT_EQ(image.pixelColor(px), ink) << c.x() << "," << c.y();
        }
        EXPECT_EQ(image.pixelColor(((QPointF(10, 10) + QPointF(575, 25) * 0.4) * 2).toPoint()), back);
        EXPECT_EQ(image.pixelColor(((QPointF(10, 10) + QPointF(25, 415) * 0.4) * 2).toPoint()), back);
        // Both runs are set: ink appears around each run's centre.
        for (const QPointF& centre : {QPointF(186, 112), QPointF(444, 336)}) {
            const QPoint at = ((QPointF(10, 10) + centre * 0.4) * 2).toPoint();
            int inked = 0;
            for (int dx = -60; dx <= 60; ++dx)
                inked += image.pixelColor(at + QPoint(dx, 0)) != back;
            EXPECT_GT(inked, 10) << centre.x();
        }
    }
}

namespace {

// The box around every pixel in `area` that differs from `back`.
QRect inkBox(const QImage& image, const QRect& area, const QColor& back)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != back)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(LogoShape, StrokesTheOutlineInTheSecondInkOfEachLook)
{
    for (bool dark : {false, true}) {
        Appearance::Scope look(dark);
        const QColor back = Color::canvas.resolve(dark);
        QImage image(2 * 100, 2 * 80, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(back);
        QPainter p(&image);
        LogoShape::paint(p, QRectF(QPointF(0, 0), LogoShape::frameSize(73.3333))); // k = 1/6, stroke 7.67
        p.end();
        // The middle of the top edge and of the right edge, on the stroke's centre line.
        for (const QPointF design : {QPointF(200, 20), QPointF(580, 280), QPointF(300, 420)}) {
            const QPoint px = (design / 6 * 2).toPoint();
            EXPECT_EQ(image.pixelColor(px), Color::ink2.resolve(dark)) << dark << " " << design.x();
        }
        EXPECT_EQ(image.pixelColor((QPointF(300, 220) / 6 * 2).toPoint()), back); // not filled
    }
}

TEST(Wordmark, EachRunIsCentredOnItsDesignPoint)
{
    // At k = 1 the runs are 110-point type; their ink may sit a few points off
    // the centre of their advance (side bearings, the last letter's tracking).
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    Wordmark::paint(p, QPointF(0, 0), 440);
    p.end();
    const QRect first = inkBox(image, QRect(45, 40, 300, 150), Qt::white);
    const QRect second = inkBox(image, QRect(300, 250, 250, 150), Qt::white);
    EXPECT_NEAR(first.x() + first.width() / 2.0, 186, 6);
    EXPECT_NEAR(first.y() + first.height() / 2.0, 112, 6);
    EXPECT_NEAR(second.x() + second.width() / 2.0, 444, 6);
    // "ly" has an ascender and a descender but no capital: its line box, not its
    // ink, is centred, which puts the ink a little lower.
    EXPECT_NEAR(second.y() + second.height() / 2.0, 336, 14);
    // "Nook" is wider than "ly", both about 110-point type.
    EXPECT_GT(first.width(), 2 * second.width());
    EXPECT_NEAR(first.height(), 82, 6);
}

} // namespace nookly
