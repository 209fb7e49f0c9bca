/*
 * Point tests for the arc's outlines: an even-odd crossing test, a nearest-edge distance, and a
 * hit test that keeps the deepest outline holding the point.
 */
#include "results/arc/HitTest.h"

#include <algorithm>
#include <cmath>

namespace nookly {

bool insideOutline(const QPolygonF& outline, QPointF p)
{
    const qsizetype n = outline.size();
    if (n == 0)
        return false;
    bool inside = false;
    // Each edge (j, i) that straddles p's height and crosses to p's right flips `inside`; a
    // horizontal edge fails the straddle test first, so its division never runs.
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPointF a = outline[i], b = outline[j];
        if ((p.y() < a.y()) != (p.y() < b.y()) &&
            p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
            inside = !inside;
    }
    return inside;
}

double distanceToOutline(const QPolygonF& outline, QPointF p)
{
    double best = INFINITY;
    const qsizetype n = outline.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % n];
        const QPointF d = b - a;
        // The floor keeps a zero-length edge from dividing by zero; such an edge then measures to
        // `a`.
        const double len2 = std::max(QPointF::dotProduct(d, d), 1e-6);
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
        const QPointF q = a + d * t - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    }
    return best;
}

std::optional<QString> hitTest(const QList<ArcHull>& hulls, QPointF p)
{
    const ArcHull* best = nullptr;
    // Strict > keeps the earlier of two equal depths.
    for (const ArcHull& h : hulls)
        if (!h.outline.isEmpty() && insideOutline(h.outline, p) && (!best || h.depth > best->depth))
            best = &h;
    if (!best)
        return std::nullopt;
    return best->id;
}

} // namespace nookly
