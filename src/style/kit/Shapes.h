#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace nookly {

// A rectangle whose short ends are half circles.
QPainterPath capsule(const QRectF& rect);

// A rounded rectangle with continuous corners: each corner eases from the
// straight edge into its curve instead of meeting a circle arc at an angle.
// When the sides are too short for that, the corners become circular arcs.
QPainterPath continuousRect(const QRectF& rect, double radius);

// Strokes a `width` outline of a capsule (or a circle, a continuous rectangle)
// inside `rect`'s edge, so that the shape's outer size stays `rect`.
void strokeCapsuleInside(QPainter& painter, const QRectF& rect, double width, const QColor& color);
void strokeEllipseInside(QPainter& painter, const QRectF& rect, double width, const QColor& color);
void strokeRectInside(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color);

} // namespace nookly
