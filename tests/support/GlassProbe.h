#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace nookly {

// How sharp the edges of what lies behind a panel still are through it.
struct Sharpness {
    int edgesBehind = 0; // sharp steps behind the panel's bare glass
    int inside = 0;      // the largest of them as the panel shows them
    int outside = 0;     // the largest step across such edges away from the panel
};

// The largest channel's step between a pixel and its right-hand neighbour.
inline int stepRight(const QImage& image, int x, int y)
{
    const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Compares a window with a panel (`with`) and without it (`behind`), both of
// `scale` pixels a point, along rows: where `behind` steps sharply, inside the
// panel's bare glass (its `shape`, away from its edge and from the rectangles
// `drawn` on it, in points) and away from the panel.
inline Sharpness sharpness(const QImage& with, const QImage& behind, const QPainterPath& shape,
                           const QList<QRectF>& drawn, double scale)
{
    Sharpness s;
    const QRectF bounds = shape.boundingRect();
    const auto bare = [&](QPointF p) {
        for (const QPointF d : {QPointF(-6, -6), QPointF(6, -6), QPointF(-6, 6), QPointF(6, 6)})
            if (!shape.contains(p + d))
                return false;
        return std::none_of(drawn.begin(), drawn.end(),
                            [&](const QRectF& r) { return r.adjusted(-3, -3, 3, 3).contains(p); });
    };
    const int rows = std::min(with.height(), behind.height());
    const int columns = std::min(with.width(), behind.width());
    for (int y = 0; y < rows; y += 2) {
        for (int x = 0; x + 1 < columns; ++x) {
            if (stepRight(behind, x, y) < 80)
                continue;
            const QPointF p((x + 1) / scale, (y + 0.5) / scale);
            if (bounds.contains(p)) {
                if (bare(p)) {
                    ++s.edgesBehind;
                    s.inside = std::max(s.inside, stepRight(with, x, y));
                }
            } else if (!bounds.adjusted(-60, -60, 60, 60).contains(p)) {
                s.outside = std::max(s.outside, stepRight(with, x, y));
            }
        }
    }
    return s;
}

// The rectangles (in `panel`'s coordinates) of what is drawn on its glass:
// every widget shown inside it that holds no other shown widget.
inline QList<QRectF> drawnOn(QWidget& panel)
{
    QList<QRectF> rects;
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&panel))
            continue;
        const auto kids = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(kids.begin(), kids.end(), [&](QWidget* k) { return k->isVisibleTo(&panel); }))
            continue;
        rects << QRectF(QRect(w->mapTo(&panel, QPoint(0, 0)), w->size()));
    }
    return rects;
}

} // namespace nookly
