#include "results/arc/ArcMarks.h"
#include "results/arc/TextCache.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using namespace nookly;

namespace {

QImage blank(qreal dpr)
{
    QImage image(int(260 * dpr), int(120 * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

// The largest difference of any channel between two pictures, and how many
// pixels differ by more than `tolerance`.
std::pair<int, int> difference(const QImage& a, const QImage& b, int tolerance)
{
    int most = 0, count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            most = std::max(most, d);
            count += d > tolerance ? 1 : 0;
        }
    return {most, count};
}

} // namespace

// Large numbers are drawn from pictures kept per colour and ratio; they must
// look like the text drawn straight, faded by the colour's alpha, and be made
// once however often they are drawn.
TEST(TextCache, PicturesDrawWhatTheTextWouldOncePerColour)
{
    for (qreal dpr : {1.0, 2.0})
        for (double size : {14.0, 72.0}) {
            SCOPED_TRACE(testing::Message() << "ratio " << dpr << ", size " << size);
            TextCache cache;
            const TextCache::Laid laid = cache.get(QStringLiteral("12.5"), size, QFont::Normal, -2);
            const QColor colour = QColor::fromRgbF(0.1f, 0.2f, 0.5f, 0.45f);
            // Whole device pixels, where direct drawing lands too.
            const QPointF baseline(10, std::round(20 + laid.ascent));

            QImage direct = blank(dpr);
            {
                QPainter p(&direct);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                p.setFont(laid.font);
                p.setPen(colour);
                p.drawStaticText(QPointF(baseline.x(), baseline.y() - laid.ascent), laid.text);
            }
            QImage cached = blank(dpr);
            const auto draw = [&](QPainter& p, const QColor& c) {
                ArcMarks marks(p);
                marks.text(cache, laid, baseline, c);
                marks.draw(p, QRectF(0, 0, 260, 120));
            };
            for (int frame = 0; frame < 3; ++frame) {
                cached = blank(dpr);
                QPainter p(&cached);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                draw(p, colour);
            }
            EXPECT_EQ(cache.pictures(), 1);
            const auto [most, count] = difference(direct, cached, 12);
            EXPECT_LE(count, direct.width() * direct.height() / 500) << "largest difference " << most;

            // Another alpha of the same colour reuses the picture; another colour does not.
            QPainter p(&cached);
            draw(p, QColor::fromRgbF(0.1f, 0.2f, 0.5f, 1));
            EXPECT_EQ(cache.pictures(), 1);
            draw(p, Qt::red);
            EXPECT_EQ(cache.pictures(), 2);
        }
}
