#pragma once

#include "results/arc/ArcGeometry.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstddef>

class QPainter;

namespace nookly {

// The soft shadows under all blocks, blurred together in one layer. The layer
// is drawn at a quarter of the device resolution and only over the shadows'
// bounds, and is kept while its inputs stay the same: the ground outlines never
// follow hover, so hovering costs no blur, and from the second frame of the
// same shadows on they are copied at the device's resolution, not rescaled.
class ShadowLayer {
public:
    // Brings the layer up to `frame`: blurs again only when the shadows moved.
    void prepare(const ArcFrame& frame, bool dark, qreal dpr);
    // Paints the layer as last prepared, where it meets `reach`. Changes
    // nothing: painters on several threads may draw it at once.
    void draw(QPainter& painter, const QRectF& reach) const;

    long long blurs() const { return blurs_; }

private:
    QList<QRectF> inkedTiles(const QImage& mask) const;
    void fillScaled(QPainter& painter, const QRectF& reach) const;

    QImage mask_;    // the shadows' coverage, blurred, at `scale_` pixels a point
    QPointF origin_; // its top-left, in points
    double scale_ = 0;
    std::size_t signature_ = 0;
    std::size_t drawn_ = 0; // the signature of the last frame's shadows
    QImage sharp_;          // `mask_` scaled up at the device's ratio, once it stays
    QRectF area_;           // where the layer lands, in points
    QList<QRectF> inked_;   // the parts of it with any shadow, in points
    bool shown_ = false;
    long long blurs_ = 0;
};

} // namespace nookly
