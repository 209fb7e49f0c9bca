#include "style/kit/Shadow.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a box blur of `r` pixels along rows (or columns) of an 8-bit mask.
void boxPass(QImage& img, int r, bool rows)
{
    const int w = img.width(), h = img.height();
    const int lines = rows ? h : w, len = rows ? w : h;
    std::vector<int> src(static_cast<size_t>(len));
    const int div = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> uchar& { return rows ? img.scanLine(line)[i] : img.scanLine(i)[line]; };
        for (int i = 0; i < len; ++i)
            src[size_t(i)] = at(i);
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < len) ? src[size_t(i)] : 0;
        for (int i = 0; i < len; ++i) {
            at(i) = uchar((sum + div / 2) / div);
            const int add = i + r + 1, drop = i - r;
            sum += (add < len ? src[size_t(add)] : 0) - (drop >= 0 ? src[size_t(drop)] : 0);
        }
    }
}

// Three box passes each way come close to a Gaussian of deviation sigma.
void blur(QImage& mask, double sigma)
{
    if (sigma <= 0)
        return;
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(mask, r, true);
        boxPass(mask, r, false);
    }
}

struct Blurred {
    QImage image;   // tinted, premultiplied
    QPointF origin; // where its top-left goes, relative to the shape's bounds' top-left
};

QString keyFor(const QPainterPath& local, const QColor& color, double radius, qreal dpr)
{
    QString key;
    key.reserve(32 + local.elementCount() * 16);
    key += QString::number(color.rgba(), 16) + u'/' + QString::number(radius) + u'/' + QString::number(dpr);
    for (int i = 0; i < local.elementCount(); ++i) {
        const auto e = local.elementAt(i);
        key += u'/' + QString::number(int(e.type)) + u',' + QString::number(std::round(e.x * 64) / 64) + u',' +
               QString::number(std::round(e.y * 64) / 64);
    }
    return key;
}

} // namespace

void drawShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius, QPointF offset)
{
    if (shape.isEmpty() || color.alpha() == 0)
        return;
    // Bitmaps of about 16 MB at most; a screen rarely needs more than a handful.
    static QCache<QString, Blurred> cache(16 * 1024 * 1024);

    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF bounds = shape.boundingRect();
    const QPainterPath local = shape.translated(-bounds.topLeft());
    const QString key = keyFor(local, color, radius, dpr);

    if (const Blurred* hit = cache.object(key)) {
        painter.drawImage(bounds.topLeft() + hit->origin + offset, hit->image);
        return;
    }
    {
        // The blur radius is taken as twice the deviation, as drawing systems do.
        const double sigma = radius / 2 * dpr;
        const int pad = int(std::ceil(3 * sigma)) + 1;
        const QSize size(int(std::ceil(bounds.width() * dpr)) + 2 * pad,
                         int(std::ceil(bounds.height() * dpr)) + 2 * pad);
        QImage mask(size, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(pad, pad);
            p.scale(dpr, dpr);
            p.fillPath(local, Qt::black);
        }
        blur(mask, sigma);
        QImage tinted(size, QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        {
            QPainter p(&tinted);
            p.drawImage(0, 0, mask);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(tinted.rect(), color);
        }
        tinted.setDevicePixelRatio(dpr);
        const QPointF origin(-pad / dpr, -pad / dpr);
        painter.drawImage(bounds.topLeft() + origin + offset, tinted);
        // Larger than the whole cache: QCache drops it, and it was drawn this once.
        const qsizetype cost = qsizetype(size.width()) * size.height() * 4;
        cache.insert(key, new Blurred{std::move(tinted), origin}, cost);
    }
}
