#include "results/arc/ShadowLayer.h"

#include "style/kit/Shadow.h"

#include <QHashFunctions>
#include <QBrush>
#include <QPainter>
#include <QRegion>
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

void ShadowLayer::prepare(const ArcFrame& frame, bool dark, qreal dpr)
{
    const double radius = dark ? 11 : 14;
    const double strength = dark ? 0.62 : 0.16;
    const double s = frame.cam.s;

    QList<Cast> casts;
    QRectF bounds;
    std::size_t sig = qHashMulti(0, dark, dpr);
    for (const Geo& g : frame.geos) {
        const double alpha = std::min(2 * g.b.w, 1.0) * strength;
        if (g.ground.isEmpty() || alpha <= 0)
            continue;
        // The ground outline and the same moved down-left by the full height.
        QPolygonF pts = g.ground;
        const QPointF away(-1.35 * s * g.b.H, 0.3 * s * g.b.H);
        for (QPointF p : g.ground)
            pts.append(p + away);
        Cast cast{convexHull(pts), alpha};
        // To a 64th of a point: the camera's easing never quite ends, and
        // shifts far below a pixel must not cost a blur.
        for (QPointF p : cast.shape)
            sig = qHashMulti(sig, std::llround(p.x() * 64), std::llround(p.y() * 64));
        sig = qHashMulti(sig, std::llround(alpha * 4096));
        bounds = bounds.united(cast.shape.boundingRect());
        casts.append(std::move(cast));
    }
    shown_ = !casts.isEmpty();
    if (!shown_)
        return;

    if (sig != signature_ || mask_.isNull()) {
        signature_ = sig;
        sharp_ = QImage();
        ++blurs_;
        scale_ = dpr / 4;
        const double sigma = radius / 2; // points, as the kit's shadows take it
        const double pad = std::ceil(3 * sigma) + 2;
        origin_ = QPointF(std::floor(bounds.left() - pad), std::floor(bounds.top() - pad));
        // Whole tiles of 32 pixels: a layer that grows a little every frame
        // keeps its buffers.
        const auto tiles = [](double pixels) { return (int(std::ceil(pixels)) + 31) / 32 * 32; };
        const QSize size(tiles((bounds.width() + 2 * pad + 1) * scale_),
                         tiles((bounds.height() + 2 * pad + 1) * scale_));
        if (mask_.size() != size)
            mask_ = QImage(size, QImage::Format_Alpha8);
        mask_.fill(0);
        {
            QPainter p(&mask_);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.scale(scale_, scale_);
            p.translate(-origin_);
            for (const Cast& c : casts) {
                p.setBrush(QColor::fromRgbF(0, 0, 0, float(c.alpha)));
                p.drawPolygon(c.shape);
            }
        }
        blurMask(mask_, sigma * scale_);
        inked_ = inkedTiles(mask_);
    }
    area_ = QRectF(origin_, QSizeF(mask_.width() / scale_, mask_.height() / scale_));
    if (sig != drawn_) {
        // The shadows change from frame to frame: scaled up where they land.
        drawn_ = sig;
        return;
    }
    if (!sharp_.isNull())
        return;
    // The same shadows a second frame running (only hover changes, or nothing
    // moves but the camera's last steps): scaled up once at the device's
    // resolution and copied from then on. `origin_` lies on whole points.
    sharp_ = QImage(int(std::ceil(area_.width() * dpr)), int(std::ceil(area_.height() * dpr)),
                    QImage::Format_ARGB32_Premultiplied);
    sharp_.setDevicePixelRatio(dpr);
    sharp_.fill(Qt::transparent);
    QPainter p(&sharp_);
    p.translate(-area_.topLeft());
    fillScaled(p, area_);
}

QList<QRectF> ShadowLayer::inkedTiles(const QImage& mask) const
{
    // Tiles of the layer's pixels that hold any shadow, or touch one that
    // does: scaling up reads a pixel's neighbours too.
    constexpr int kTile = 8;
    const int w = mask.width(), h = mask.height();
    const int columns = (w + kTile - 1) / kTile;
    QRegion inked;
    for (int ty = 0; ty * kTile < h; ++ty) {
        const int y0 = std::max(ty * kTile - 1, 0), y1 = std::min((ty + 1) * kTile + 1, h);
        QList<bool> row(columns, false);
        for (int y = y0; y < y1; ++y) {
            const uchar* line = mask.constScanLine(y);
            for (int tx = 0; tx < columns; ++tx) {
                if (row[tx])
                    continue;
                const int x0 = std::max(tx * kTile - 1, 0), x1 = std::min((tx + 1) * kTile + 1, w);
                row[tx] = std::any_of(line + x0, line + x1, [](uchar a) { return a != 0; });
            }
        }
        for (int tx = 0; tx < columns; ++tx)
            if (row[tx])
                inked += QRect(tx * kTile, ty * kTile, kTile, kTile) & QRect(0, 0, w, h);
    }
    QList<QRectF> rects;
    for (const QRect& r : inked)
        rects.append(QRectF(origin_ + QPointF(r.topLeft()) / scale_, QSizeF(r.size()) / scale_));
    return rects;
}

void ShadowLayer::fillScaled(QPainter& painter, const QRectF& reach) const
{
    // Scaled up as a brush: the bilinear fetch runs span by span, where a
    // scaled drawImage would hand a smooth rescale to the thread pool. Qt
    // paints an alpha-only image as black at its alpha.
    QBrush brush(mask_);
    QTransform t;
    t.translate(origin_.x(), origin_.y());
    t.scale(1 / scale_, 1 / scale_);
    brush.setTransform(t);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    for (const QRectF& r : inked_)
        if (r.intersects(reach))
            painter.fillRect(r, brush);
    painter.restore();
}

void ShadowLayer::draw(QPainter& painter, const QRectF& reach) const
{
    if (!shown_)
        return;
    if (sharp_.isNull() || painter.transform().type() > QTransform::TxTranslate) {
        fillScaled(painter, reach);
        return;
    }
    const qreal ratio = sharp_.devicePixelRatio();
    for (const QRectF& r : inked_)
        if (r.intersects(reach))
            painter.drawImage(r, sharp_, QRectF((r.topLeft() - area_.topLeft()) * ratio, r.size() * ratio));
}

} // namespace nookly
