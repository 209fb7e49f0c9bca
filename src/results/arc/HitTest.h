#pragma once

#include "results/arc/ArcState.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace nookly {

// Even-odd test over the closed outline: a point on a left or top edge is
// inside, on a right or bottom edge outside.
bool insideOutline(const QPolygonF& outline, QPointF p);

// Distance from `p` to the nearest edge of the closed outline.
double distanceToOutline(const QPolygonF& outline, QPointF p);

// The nearest (greatest depth) block whose outline holds `p`; on equal depth
// the earlier entry wins.
std::optional<QString> hitTest(const QList<ArcHull>& hulls, QPointF p);

// `r` grown by dx left and right and dy above and below.
inline QRectF grown(const QRectF& r, double dx, double dy)
{
    return r.adjusted(-dx, -dy, dx, dy);
}

// Whether `r` holds `p`, edges included.
inline bool holds(const QRectF& r, QPointF p)
{
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace nookly
