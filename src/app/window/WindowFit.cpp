#include "app/window/WindowFit.h"

#include <algorithm>

namespace nookly {

namespace {

// The area that holds most of `frame`, or none when it lies on no area.
std::optional<QRect> areaHolding(const QRect& frame, const QList<QRect>& areas)
{
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    for (const QRect& area : areas) {
        const QRect overlap = area.intersected(frame);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = area;
        }
    }
    return best;
}

// `start` moved the least within [low, high]; `low` wins when the span is too short.
int clampInto(int start, int low, int high)
{
    return std::max(low, std::min(start, high));
}

} // namespace

WindowFit fitWindow(const std::optional<QRect>& saved, QSize wanted, QSize minimum, const QList<QRect>& areas,
                    QMargins frame)
{
    const bool usable = saved && saved->isValid();
    std::optional<QRect> area;
    if (usable)
        area = areaHolding(saved->marginsAdded(frame), areas);
    const bool keepSaved = area.has_value();
    if (!area && !areas.isEmpty() && areas.first().isValid())
        area = areas.first();
    if (!area) // no screen is known: the design's sizes, where the desktop puts them
        return {QRect(QPoint(0, 0), wanted), minimum, false};

    // The most the window's inside can be: its area less the frame, never nothing.
    const QSize room(std::max(1, area->width() - frame.left() - frame.right()),
                     std::max(1, area->height() - frame.top() - frame.bottom()));
    WindowFit fit;
    fit.kept = keepSaved;
    fit.minimum = minimum.boundedTo(room);
    const QSize size = (keepSaved ? saved->size() : wanted).boundedTo(room).expandedTo(fit.minimum);
    QPoint at;
    if (keepSaved) {
        at = saved->topLeft();
    } else {
        const QSize outer = size.grownBy(frame);
        at = QPoint(area->x() + (area->width() - outer.width()) / 2 + frame.left(),
                    area->y() + (area->height() - outer.height()) / 2 + frame.top());
    }
    // The frame inside the area, its top-left corner first (the title bar stays reachable).
    at.setX(clampInto(at.x(), area->left() + frame.left(), area->x() + area->width() - frame.right() - size.width()));
    at.setY(clampInto(at.y(), area->top() + frame.top(),
                      area->y() + area->height() - frame.bottom() - size.height()));
    fit.geometry = QRect(at, size);
    return fit;
}

QMargins frameAround(const QRect& inside, const QRect& outer)
{
    if (!inside.isValid() || !outer.contains(inside))
        return {};
    return {inside.left() - outer.left(), inside.top() - outer.top(), outer.right() - inside.right(),
            outer.bottom() - inside.bottom()};
}

QMargins thickestFrame(QMargins a, QMargins b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

} // namespace nookly
