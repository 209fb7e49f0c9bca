/*
 * Builds the paths used for drawing: capsules, rectangles with continuous corners, and outlines of
 * them that stay inside the edge. A pen is centred on its path, so each stroke helper first
 * shrinks the rect by half the pen width and builds the shape there. The stroke's outer edge then
 * lands on the given rect. Every outline is drawn through one helper, which saves and restores the
 * painter's state.
 */
#include "style/kit/Shapes.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace nookly {

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    // Half the shorter side makes the ends full half circles: a 100 × 20 rect gives r = 10.
    const double r = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath continuousRect(const QRectF& rect, double radius)
{
    // The continuous corner reaches 1.528 radii along each edge.
    constexpr double reach = 1.52866483;
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // A negative radius is treated as 0.
    const double r = std::max(0.0, radius);
    // Each corner uses reach · r of both edges. If two corners would overlap on the shorter side,
    // circular corners capped at half that side are used instead. For example, r = 10 on a rect 30
    // high gives 15.29 > 15, so the corners are circular with radius 10.
    if (r * reach > std::min(w, h) / 2) {
        QPainterPath path;
        const double c = std::min(r, std::min(w, h) / 2);
        path.addRoundedRect(rect, c, c);
        return path;
    }
    auto pt = [](double px, double py) { return QPointF(px, py); };
    QPainterPath p;
    // The path starts where the top-left corner's curve ends and runs clockwise, so closeSubpath()
    // joins it back at this point.
    p.moveTo(pt(x + reach * r, y));
    // Top edge to top-right corner.
    p.lineTo(pt(x + w - reach * r, y));
    // Each corner is three cubics, symmetric about the corner's diagonal: the x and y factors of
    // the first curve swap places in the third.
    p.cubicTo(pt(x + w - 1.08849296 * r, y), pt(x + w - 0.86840694 * r, y),
              pt(x + w - 0.63149379 * r, y + 0.07491100 * r));
    p.cubicTo(pt(x + w - 0.37282383 * r, y + 0.16906001 * r), pt(x + w - 0.16906001 * r, y + 0.37282383 * r),
              pt(x + w - 0.07491100 * r, y + 0.63149379 * r));
    p.cubicTo(pt(x + w, y + 0.86840694 * r), pt(x + w, y + 1.08849296 * r), pt(x + w, y + reach * r));
    // Right edge to bottom-right corner.
    p.lineTo(pt(x + w, y + h - reach * r));
    p.cubicTo(pt(x + w, y + h - 1.08849296 * r), pt(x + w, y + h - 0.86840694 * r),
              pt(x + w - 0.07491100 * r, y + h - 0.63149379 * r));
    p.cubicTo(pt(x + w - 0.16906001 * r, y + h - 0.37282383 * r), pt(x + w - 0.37282383 * r, y + h - 0.16906001 * r),
              pt(x + w - 0.63149379 * r, y + h - 0.07491100 * r));
    p.cubicTo(pt(x + w - 0.86840694 * r, y + h), pt(x + w - 1.08849296 * r, y + h), pt(x + w - reach * r, y + h));
    // Bottom edge to bottom-left corner.
    p.lineTo(pt(x + reach * r, y + h));
    p.cubicTo(pt(x + 1.08849296 * r, y + h), pt(x + 0.86840694 * r, y + h),
              pt(x + 0.63149379 * r, y + h - 0.07491100 * r));
    p.cubicTo(pt(x + 0.37282383 * r, y + h - 0.16906001 * r), pt(x + 0.16906001 * r, y + h - 0.37282383 * r),
              pt(x + 0.07491100 * r, y + h - 0.63149379 * r));
    p.cubicTo(pt(x, y + h - 0.86840694 * r), pt(x, y + h - 1.08849296 * r), pt(x, y + h - reach * r));
    // Left edge to top-left corner.
    p.lineTo(pt(x, y + reach * r));
    p.cubicTo(pt(x, y + 1.08849296 * r), pt(x, y + 0.86840694 * r), pt(x + 0.07491100 * r, y + 0.63149379 * r));
    p.cubicTo(pt(x + 0.16906001 * r, y + 0.37282383 * r), pt(x + 0.37282383 * r, y + 0.16906001 * r),
              pt(x + 0.63149379 * r, y + 0.07491100 * r));
    p.cubicTo(pt(x + 0.86840694 * r, y), pt(x + 1.08849296 * r, y), pt(x + reach * r, y));
    p.closeSubpath();
    return p;
}

namespace {

void strokeInside(QPainter& painter, const QPainterPath& path, double width, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QRectF inset(const QRectF& rect, double width)
{
    // Shrinks each side by half the pen width. Width 2 turns a rect at 0,0 of 40 × 20 into one at
    // 1,1 of 38 × 18.
    return rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
}

} // namespace

void strokeCapsuleInside(QPainter& painter, const QRectF& rect, double width, const QColor& color)
{
    strokeInside(painter, capsule(inset(rect, width)), width, color);
}

void strokeEllipseInside(QPainter& painter, const QRectF& rect, double width, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(inset(rect, width));
    strokeInside(painter, path, width, color);
}

void strokeRectInside(QPainter& painter, const QRectF& rect, double radius, double width, const QColor& color)
{
    // The radius also shrinks by half the width, clamped at 0, so the outline's outer edge stays
    // near the requested corner.
    strokeInside(painter, continuousRect(inset(rect, width), std::max(0.0, radius - width / 2)), width, color);
}

} // namespace nookly
