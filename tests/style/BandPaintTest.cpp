#include "style/kit/BandPaint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPicture>
#include <QRadialGradient>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace nookly {

namespace {

// A ring of curves across most of the canvas, with a hole: one path that
// every band draws.
QPainterPath ring()
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRoundedRect(QRectF(12.5, 20.25, 230, 130), 30, 30);
    path.addEllipse(QRectF(60, 45, 140, 80));
    return path;
}

// What the arc view lays down: antialiased turned shapes in translucent solid
// colours, repeating and radial gradients, a picture scaled up smoothly and a
// path shared by the bands. Shapes wholly outside `reach` are left out, as
// the views do.
void scene(QPainter& p, const QPainterPath& shared, const QRectF& reach = QRectF(-1e6, -1e6, 2e6, 2e6))
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage small(12, 9, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, qRgba(0, 0, 0, (x * 19 + y * 23) % 200));
    QBrush picture(small);
    picture.setTransform(QTransform::fromTranslate(7, 5).scale(13.5, 17.25));
    p.fillRect(QRectF(7, 5, 12 * 13.5, 9 * 17.25), picture);

    for (int i = 0; i < 9; ++i) {
        const double a = i * 0.7;
        const QPointF c(30 + 19.3 * i, 40 + 13.7 * (i % 4));
        QPolygonF shape;
        for (int k = 0; k < 5; ++k)
            shape << c + QPointF(std::cos(a + k * 1.25) * 35, std::sin(a + k * 1.25) * 28);
        if (!shape.boundingRect().adjusted(-30, -30, 30, 30).intersects(reach))
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0.2f + 0.08f * float(i), 0.4f, 0.7f, 0.6f));
        p.drawPolygon(shape);

        QLinearGradient bands(c, c + QPointF(std::cos(a), std::sin(a)) * 6.5);
        bands.setSpread(QGradient::RepeatSpread);
        bands.setColorAt(0, QColor(200, 40, 40, 220));
        bands.setColorAt(0.4, QColor(200, 40, 40, 220));
        bands.setColorAt(0.5, QColor(255, 255, 255, 90));
        bands.setColorAt(1, QColor(255, 255, 255, 90));
        p.setOpacity(0.35 + 0.07 * i);
        p.setBrush(bands);
        p.drawPolygon(shape.translated(4, -6));

        QRadialGradient gloss(c, 30);
        gloss.setColorAt(0, QColor(255, 255, 255, 80));
        gloss.setColorAt(1, QColor(0, 0, 0, 60));
        p.setOpacity(1);
        p.setBrush(gloss);
        p.drawEllipse(c, 22.5, 15.25);
    }
    p.fillPath(bandCopy(shared), QColor(30, 90, 60, 120));
}

QImage blank(qreal ratio)
{
    QImage image(int(260 * ratio), int(170 * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(240, 238, 233));
    return image;
}

int pixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += a.pixel(x, y) != b.pixel(x, y);
    return apart;
}

} // namespace

TEST(BandPaint, PaintsWhatOnePainterWouldPixelForPixel)
{
    struct Case {
        qreal ratio;
        QPointF offset; // as a widget away from its window's corner is painted
        QRectF clip;    // the painter's own clip, if any
    };
    const Case cases[] = {
        {1, {}, {}},
        {2, {}, {}},
        {2, {13, 7.5}, {}},
        {1, {-5, 3}, QRectF(20.25, 21.5, 150, 130)},
        {2, {0, 0}, QRectF(0, 30, 260, 70)},
    };
    for (const Case& c : cases) {
        QImage direct = blank(c.ratio), banded = blank(c.ratio);
        std::atomic<int> calls = 0;
        for (QImage* image : {&direct, &banded}) {
            // Never drawn before the bands draw it.
            const QPainterPath shared = ring();
            QPainter p(image);
            p.translate(c.offset);
            p.setBrushOrigin(3.5, 2); // the picture's brush is placed by it
            if (!c.clip.isNull())
                p.setClipRect(c.clip);
            if (image == &direct) {
                scene(p, shared);
            } else {
                paintInBands(p, [&](QPainter& band, const QRectF& reach) {
                    ++calls;
                    scene(band, shared, reach);
                });
            }
        }
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", offset " << c.offset.x() << "," << c.offset.y());
        EXPECT_GE(calls.load(), 2) << "not painted in bands";
        EXPECT_EQ(pixelsApart(banded, direct), 0);
    }
}

// A band's copy of a path has the same lines, curves and fill rule.
TEST(BandPaint, CopiesAPathWholeForABand)
{
    QPainterPath path = ring();
    path.moveTo(3, 4);
    path.lineTo(9, 4.5);
    path.cubicTo(10, 8, 12, 9, 3, 4);
    const QPainterPath copy = bandCopy(path);
    EXPECT_EQ(copy, path);
    EXPECT_EQ(copy.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(copy.elementCount(), path.elementCount());
}

TEST(BandPaint, KeepsInsideAWidgetsOwnArea)
{
    // A child away from its window's corner, rendered as Qt paints widgets:
    // the painter reaches the whole window's pixels, clipped by the system.
    struct Filler : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            paintInBands(p, [](QPainter& band, const QRectF&) {
                band.fillRect(QRectF(-50, -50, 1000, 1000), Qt::red);
            });
        }
    };
    QWidget window;
    window.resize(300, 400);
    window.setAttribute(Qt::WA_NoSystemBackground);
    Filler child(&window);
    child.setGeometry(40, 70, 200, 250);
    QImage image(300, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool red = image.pixel(x, y) == QColor(Qt::red).rgb();
            if (child.geometry().contains(x, y))
                inside += red;
            else
                outside += red;
        }
    EXPECT_EQ(inside, 200 * 250);
    EXPECT_EQ(outside, 0);
}

TEST(BandPaint, PaintsOnceWhereThereIsNoImageToShare)
{
    // A picture records commands rather than pixels: no bands to cut.
    QPicture picture;
    QPainter p(&picture);
    int calls = 0;
    paintInBands(p, [&](QPainter& used, const QRectF& reach) {
        ++calls;
        EXPECT_EQ(&used, &p);
        EXPECT_TRUE(reach.contains(QRectF(-1000, -1000, 5000, 5000)));
    });
    EXPECT_EQ(calls, 1);
}

// Many bands drawing one path that nothing drew before. Without a copy each,
// they race to keep its converted form: the sanitizers then report a leak, or
// a read of freed memory, in some runs.
TEST(BandPaint, BandsDrawOneFreshPathAtOnce)
{
    QImage image(400, 1200, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round < 300; ++round) {
        QPainterPath path;
        path.addRoundedRect(QRectF(5, 5, 390, 1190), 40, 40);
        QPainter p(&image);
        paintInBands(p, [&](QPainter& band, const QRectF&) { band.fillPath(bandCopy(path), Qt::black); });
    }
}

} // namespace nookly
