/*
 * Maps six design-space points into the rectangle, scaling x and y separately, and joins them into
 * one closed polygon.
 */
#include "style/BoxOutline.h"

#include <array>

namespace nookly {

QPainterPath BoxOutline::path(const QRectF& r)
{
    static constexpr std::array<QPointF, 6> design{
        QPointF(20, 20), QPointF(390, 20), QPointF(580, 132),
        QPointF(580, 420), QPointF(210, 420), QPointF(20, 308)};
    // A 300 × 220 rectangle gives sx = sy = 0.5, so (390, 20) lands at (195, 10) from the top
    // left.
    const double sx = r.width() / designWidth;
    const double sy = r.height() / designHeight;
    QPainterPath p;
    for (size_t i = 0; i < design.size(); ++i) {
        const QPointF at(r.left() + design[i].x() * sx, r.top() + design[i].y() * sy);
        i == 0 ? p.moveTo(at) : p.lineTo(at);
    }
    p.closeSubpath();
    return p;
}

} // namespace nookly
