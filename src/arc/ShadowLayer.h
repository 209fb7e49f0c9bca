#pragma once

#include "arc/ArcGeometry.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <cstddef>

class QPainter;

namespace nookly {

// The soft shadows under all blocks, blurred together in one layer. The layer
// is drawn at a quarter of the device resolution and only over the shadows'
// bounds, and is kept while its inputs stay the same: the ground outlines never
// follow hover, so hovering costs no blur.
class ShadowLayer {
public:
    void paint(QPainter& painter, const ArcFrame& frame, bool dark, qreal dpr);

    long long blurs() const { return blurs_; }

private:
    QImage image_;   // premultiplied black, at `scale_` pixels a point
    QPointF origin_; // its top-left, in points
    double scale_ = 0;
    std::size_t signature_ = 0;
    long long blurs_ = 0;
};

} // namespace nookly
