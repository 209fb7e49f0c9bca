/*
 * Paints the soft shadows of an arc frame's blocks as one blurred image that is rebuilt only when
 * a hash of its inputs changes. Each call builds one cast polygon per block: the convex hull of
 * the block's ground outline together with that outline shifted by an offset that grows with the
 * block's height. It hashes these polygons with the dark flag and the device ratio. On a new hash,
 * it draws the polygons into an alpha mask at a quarter of the device ratio, blurs the mask, and
 * turns it into premultiplied black in `image_`, placed by `origin_` and `scale_`. Every call then
 * fills that image's area with a brush scaled back to points.
 */
#include "arc/ShadowLayer.h"

#include "style/kit/Shadow.h"

#include <QHashFunctions>
#include <QBrush>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

struct Cast {
    QPolygonF shape;
    double alpha;
};

} // namespace

void ShadowLayer::paint(QPainter& painter, const ArcFrame& frame, bool dark, qreal dpr)
{
    const double radius = dark ? 11 : 14;
    const double strength = dark ? 0.62 : 0.16;
    const double s = frame.cam.s;

    QList<Cast> casts;
    QRectF bounds;
    std::size_t sig = qHashMulti(0, dark, dpr);
    for (const Geo& g : frame.geos) {
        // Weight and theme set the darkness: with w 0.25 in light mode this is min(0.5, 1) × 0.16
        // = 0.08. Blocks with w 0 or an empty ground cast nothing.
        const double alpha = std::min(2 * g.b.w, 1.0) * strength;
        if (g.ground.isEmpty() || alpha <= 0)
            continue;
        // The ground outline and the same moved down-left by the full height.
        QPolygonF pts = g.ground;
        // The offset is proportional to the block's height: with s 1 and H 10 it is (-13.5, 3),
        // which is left and, with y growing downward, down.
        const QPointF away(-1.35 * s * g.b.H, 0.3 * s * g.b.H);
        for (QPointF p : g.ground)
            pts.append(p + away);
        Cast cast{convexHull(pts), alpha};
        for (QPointF p : cast.shape)
            sig = qHashMulti(sig, p.x(), p.y());
        sig = qHashMulti(sig, alpha);
        bounds = bounds.united(cast.shape.boundingRect());
        casts.append(std::move(cast));
    }
    if (casts.isEmpty())
        return;

    // A null image means nothing has been drawn yet, so the first call always blurs.
    if (sig != signature_ || image_.isNull()) {
        signature_ = sig;
        ++blurs_;
        // A quarter of the device resolution: with dpr 2 the mask has 0.5 pixels per point.
        scale_ = dpr / 4;
        const double sigma = radius / 2; // points, as the kit's shadows take it
        // The padding keeps the blur's tail inside the image: in light mode, radius 14 gives sigma
        // 7 and pad ceil(21) + 2 = 23 points.
        const double pad = std::ceil(3 * sigma) + 2;
        // Flooring to whole points can move the origin up to one point left or up, which the +1 in
        // the size below absorbs.
        origin_ = QPointF(std::floor(bounds.left() - pad), std::floor(bounds.top() - pad));
        // For example, bounds 100 points wide with pad 23 at scale 0.5 give ceil((100 + 46 + 1) ×
        // 0.5) = 74 pixels.
        const QSize size(int(std::ceil((bounds.width() + 2 * pad + 1) * scale_)),
                         int(std::ceil((bounds.height() + 2 * pad + 1) * scale_)));
        QImage mask(size, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // Scaling, then translating, maps a point p to the mask pixel (p − origin) × scale.
            p.scale(scale_, scale_);
            p.translate(-origin_);
            for (const Cast& c : casts) {
                p.setBrush(QColor::fromRgbF(0, 0, 0, float(c.alpha)));
                p.drawPolygon(c.shape);
            }
        }
        // The blur's sigma is given in mask pixels: 7 points × 0.5 = 3.5 pixels.
        blurMask(mask, sigma * scale_);
        // Black at the mask's coverage, premultiplied: only alpha is non-zero.
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y) {
            const uchar* in = mask.constScanLine(y);
            auto* out = reinterpret_cast<quint32*>(image_.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                out[x] = quint32(in[x]) << 24;
        }
    }
    // Scaled up as a brush: the bilinear fetch runs span by span, where a
    // scaled drawImage would hand a smooth rescale to the thread pool.
    QBrush brush(image_);
    QTransform t;
    t.translate(origin_.x(), origin_.y());
    // This inverts the mask mapping, so image pixel x lands at origin + x / scale in points.
    t.scale(1 / scale_, 1 / scale_);
    brush.setTransform(t);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // The fill covers exactly the image's extent, so nothing outside the padded shadow bounds is
    // touched.
    painter.fillRect(QRectF(origin_, QSizeF(image_.width() / scale_, image_.height() / scale_)), brush);
    painter.restore();
}

} // namespace nookly
