#include "results/arc/BlockPaint.h"

#include "style/Color.h"
#include "style/ColorMath.h"
#include "style/kit/BandPaint.h"
#include "style/kit/Blend.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QLineF>
#include <QRadialGradient>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nookly {

namespace {

QColor black(double alpha)
{
    return QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0)));
}

QColor withAlpha(QColor c, double factor)
{
    return faded(std::move(c), std::clamp(factor, 0.0, 1.0));
}

} // namespace

namespace {

// A polygon small enough to stay off the heap: faces are painted on several
// threads at once, where every allocation contends for the allocator.
using SmallPolygon = QVarLengthArray<QPointF, 64>;

// The part of `poly` inside the convex `clip` (either winding), by clipping
// against each of its edges in turn.
SmallPolygon clipConvex(SmallPolygon poly, const QPolygonF& clip)
{
    const qsizetype n = clip.size();
    if (n < 3)
        return poly;
    double area = 0;
    for (qsizetype i = 0; i < n; ++i)
        area += clip[i].x() * clip[(i + 1) % n].y() - clip[(i + 1) % n].x() * clip[i].y();
    const double sense = area < 0 ? -1 : 1;
    SmallPolygon out;
    for (qsizetype i = 0; i < n && !poly.isEmpty(); ++i) {
        const QPointF a = clip[i], b = clip[(i + 1) % n];
        auto side = [&](QPointF p) { return sense * ((b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x())); };
        out.clear();
        for (qsizetype j = 0; j < poly.size(); ++j) {
            const QPointF p = poly[j], q = poly[(j + 1) % poly.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0)
                out.append(p);
            if ((sp >= 0) != (sq >= 0))
                out.append(p + (q - p) * (sp / (sp - sq)));
        }
        std::swap(poly, out);
    }
    return poly;
}

QRectF boundsOf(const SmallPolygon& poly)
{
    double left = poly[0].x(), right = left, top = poly[0].y(), bottom = top;
    for (QPointF p : poly) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// What painting `under` and then `top` over it leaves, as one colour: source
// over is associative, so one fill of it paints what the two fills would.
QColor over(const QColor& top, const QColor& under)
{
    const float a = top.alphaF(), b = under.alphaF() * (1 - a);
    const float alpha = a + b;
    if (alpha <= 0)
        return Qt::transparent;
    auto channel = [&](float t, float u) { return (t * a + u * b) / alpha; };
    return QColor::fromRgbF(channel(top.redF(), under.redF()), channel(top.greenF(), under.greenF()),
                            channel(top.blueF(), under.blueF()), alpha);
}

// Bands `width` wide centred every `period` along the unit direction `across`,
// one of them through `origin`, in `color` on `gap`, with edges softened over
// `soft` as antialiasing (or a bilinear tile) would.
QBrush bandBrush(QPointF origin, QPointF across, double period, double width, const QColor& color,
                 const QColor& gap, double soft)
{
    if (period <= 1e-6 || width >= period)
        return color;
    QLinearGradient g(origin, origin + across * period);
    g.setSpread(QGradient::RepeatSpread);
    // Close bands keep a sharper edge rather than merging.
    const double h = width / 2 / period, e = std::min(soft / 2 / period, 0.5 - h);
    g.setColorAt(0, color);
    g.setColorAt(std::max(h - e, 0.0), color);
    g.setColorAt(h + e, gap);
    g.setColorAt(1 - h - e, gap);
    g.setColorAt(std::min(1 - h + e, 1.0), color);
    g.setColorAt(1, color);
    return g;
}

// Multiplies the painter's opacity for the scope. Gradients keep their own
// colours: Qt's raster engine keeps a gradient's colour table by its colours
// and the painter's opacity, so tables repeat across frames and blocks instead
// of being rebuilt for every fill.
class OpacityScope {
public:
    OpacityScope(QPainter& painter, double opacity) : painter_(painter), was_(painter.opacity())
    {
        painter.setOpacity(was_ * opacity);
    }
    ~OpacityScope() { painter_.setOpacity(was_); }
    OpacityScope(const OpacityScope&) = delete;
    OpacityScope& operator=(const OpacityScope&) = delete;

private:
    QPainter& painter_;
    qreal was_;
};

// An alpha to the 8 bits the painting keeps of it, so that a slowly turning
// face keeps one gradient for many frames.
double toByte(double alpha)
{
    return std::round(std::clamp(alpha, 0.0, 1.0) * 255) / 255;
}

qreal ratioOf(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1;
}

} // namespace

void fillFabric(QPainter& painter, const QPolygonF& outline, const Fabric& fabric, double angle, double glow,
                double opacity)
{
    if (outline.isEmpty() || opacity <= 0)
        return;
    const QColor base = shade(fabric.base, glow > 1 ? glow - 1 : 0);
    painter.setPen(Qt::NoPen);
    if (!fabric.striped()) {
        painter.setBrush(withAlpha(base, opacity));
        painter.drawPolygon(outline, Qt::WindingFill);
        return;
    }
    // The stripe tile repeated is parallel bands a period apart: a repeating
    // gradient across them paints it, with its bands already laid over the base,
    // in one fill instead of a plain fill and a rotated, filtered image. Bands
    // centre on every whole period from the middle of the face, where the side
    // faces continue them. The face's opacity is the painter's: the gradient's
    // colours then stay the same from frame to frame, and so does its table.
    const long tile = std::lround(fabric.pw * 2);
    const double period = double(tile < 3 ? 2 : tile) / 2;
    const double phi = angle + fabric.ang * std::numbers::pi / 180;
    const QColor ink = srgb(fabric.ink, fabric.so);
    const OpacityScope faded(painter, opacity);
    painter.setBrush(bandBrush(outline.boundingRect().center(), QPointF(-std::sin(phi), std::cos(phi)), period,
                               fabric.sw, over(ink, base), base, 1 / ratioOf(painter)));
    painter.drawPolygon(outline, Qt::WindingFill);
}

void sideFaces(QPainter& painter, const std::array<QPointF, 4>& corners, const QPolygonF& hull,
               const QPolygonF& topPts, double drop, const Fabric& fabric, double angle, double opacity,
               const QRectF& reach)
{
    QPointF c;
    for (QPointF p : corners)
        c += p / 4;
    const QPointF m = topPts.boundingRect().center();
    const double phi = angle + fabric.ang * std::numbers::pi / 180;
    const QPointF t(-std::sin(phi), std::cos(phi));

    for (int i = 0; i < 4; ++i) {
        const QPointF p0 = corners[size_t(i)], p1 = corners[size_t((i + 1) % 4)];
        const QPointF d = p1 - p0;
        const double len = std::hypot(d.x(), d.y());
        if (len <= 0.5)
            continue;
        QPointF n(d.y() / len, -d.x() / len);
        if (QPointF::dotProduct(n, c - (p0 + p1) / 2) > 0)
            n = -n;
        if (n.y() <= 0.02)
            continue;
        const QPointF down(0, drop);
        // Inside the silhouette: the face's square corners would show past the
        // top's rounded ones. Both are convex, so clipping is plain geometry.
        const SmallPolygon face = clipConvex(SmallPolygon{p0, p1, p1 + down, p0 + down}, hull);
        if (face.size() < 3 || !boundsOf(face).intersects(reach))
            continue;

        // Stripes and shading in one fill of their combined colours.
        painter.setPen(Qt::NoPen);
        if (fabric.striped()) {
            const QColor shading = black(toByte(0.08 + 0.26 * (1 - n.x()) / 2));
            const OpacityScope faded(painter, opacity);
            // The stripes are parallel bands a period apart: one repeating
            // gradient over the face draws them all.
            const double c0 = QPointF::dotProduct(p0 - m, t), c1 = QPointF::dotProduct(p1 - m, t);
            const QColor ink = over(shading, srgb(fabric.ink, fabric.so));
            const double soft = 1 / ratioOf(painter);
            if (std::abs(c1 - c0) / len > 0.3) {
                // Upright stripes where the top's stripe lines meet the edge.
                const QPointF q0 = p0 + d * (-c0 / (c1 - c0));
                painter.setBrush(bandBrush(q0, QPointF(1, 0), std::abs(d.x() * fabric.pw / (c1 - c0)), fabric.sw,
                                           ink, shading, soft));
            } else {
                // Stripes along the edge, a period apart downwards from half a period.
                painter.setBrush(bandBrush(p0 + QPointF(0, fabric.pw / 2), n, fabric.pw * n.y(), fabric.sw, ink,
                                           shading, soft));
            }
            painter.drawPolygon(face.constData(), int(face.size()));
        } else {
            painter.setBrush(black((0.08 + 0.26 * (1 - n.x()) / 2) * opacity));
            painter.drawPolygon(face.constData(), int(face.size()));
        }
    }
}

QList<SelectionOutline> selectionOutlines(const ArcFrame& frame,
                                          const std::function<bool(const QString&)>& selected)
{
    QList<SelectionOutline> outlines(frame.geos.size());
    if (!selected)
        return outlines;
    QPainterPathStroker pen;
    pen.setWidth(2.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    for (qsizetype i = 0; i < frame.geos.size(); ++i) {
        const Geo& g = frame.geos[i];
        if (g.hull.isEmpty() || !selected(g.b.node.id))
            continue;
        QPainterPath hull;
        hull.addPolygon(g.hull);
        hull.closeSubpath();
        const QPainterPath stroke = pen.createStroke(hull);
        outlines[i] = {stroke, stroke.controlPointRect()};
    }
    return outlines;
}

void paintBlocks(QPainter& painter, const ArcFrame& frame, const QList<SelectionOutline>& outlines, bool dark,
                 const QRectF& reach)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < frame.geos.size(); ++i) {
        const Geo& g = frame.geos[i];
        const ArcBlock& b = g.b;
        const double dim = frame.maxHv > 0.01 ? 1 - 0.55 * frame.maxHv * (1 - b.hv) : 1;
        const double shown = std::min(3 * b.w, 1.0);
        const double op = shown * dim;
        const QRectF hullBox = g.hull.boundingRect();
        // The outline's pen reaches past the hull.
        if (shown <= 0 || g.hull.isEmpty() || !hullBox.adjusted(-2, -2, 2, 2).intersects(reach))
            continue;
        const Fabric& fabric = fabricFor(b.node);

        painter.setPen(Qt::NoPen);
        const QRectF topBox = g.top.boundingRect();
        if (op > 0 && hullBox.intersects(reach)) {
            painter.setBrush(withAlpha(shade(fabric.base, 0.12 * b.hv), op));
            painter.drawPolygon(g.hull);

            if (g.drop > 0.5)
                sideFaces(painter, g.corners, g.hull, g.top, g.drop, fabric, b.th, op, reach);

            QLinearGradient shading(0, topBox.top(), 0, hullBox.bottom());
            shading.setColorAt(0, black(0));
            shading.setColorAt(0.6, black(0.04));
            shading.setColorAt(1, black(dark ? 0.22 : 0.12));
            painter.setPen(Qt::NoPen);
            painter.setBrush(shading);
            {
                const OpacityScope faded(painter, op);
                painter.drawPolygon(g.hull);
            }
        }
        if (op > 0 && topBox.intersects(reach)) {
            fillFabric(painter, g.top, fabric, b.th, 1 + 0.12 * b.hv, op);

            QRadialGradient gloss(topBox.left() + 0.72 * topBox.width(), topBox.top() + 0.25 * topBox.height(),
                                  std::max(0.9 * std::max(topBox.width(), topBox.height()), 1e-3));
            gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(toByte(0.16 * (0.8 + 0.6 * b.hv)))));
            gloss.setColorAt(0.6, QColor::fromRgbF(1, 1, 1, 0));
            gloss.setColorAt(1, black(0.18));
            painter.setPen(Qt::NoPen);
            painter.setBrush(gloss);
            const OpacityScope faded(painter, op);
            painter.drawPolygon(g.top);
        }

        // The outline keeps full strength while another block is hovered.
        if (i < outlines.size() && outlines[i].bounds.intersects(reach))
            painter.fillPath(bandCopy(outlines[i].shape), withAlpha(Color::ink.resolve(dark), shown));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
}

} // namespace nookly
