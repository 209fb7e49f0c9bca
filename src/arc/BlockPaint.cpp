/*
 * Paints arc blocks as raised tiles in a fixed order: the hull in the base shade, shaded side
 * faces under edges that face down, a darkening gradient, the top face in its fabric, a gloss,
 * then an optional selection outline. Each stage takes the block's opacity, which combines its
 * appearance ramp with the dimming of non-hovered blocks.
 */
#include "arc/BlockPaint.h"

#include "style/Color.h"
#include "style/ColorMath.h"
#include "style/kit/Blend.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nookly {

namespace {

QColor black(double alpha)
{
    // Alpha is clamped to [0, 1] so derived opacities can never go out of range.
    return QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0)));
}

QColor withAlpha(QColor c, double factor)
{
    return faded(std::move(c), std::clamp(factor, 0.0, 1.0));
}

} // namespace

void fillFabric(QPainter& painter, const QPolygonF& outline, const Fabric& fabric, double angle, double glow,
                double opacity)
{
    if (outline.isEmpty() || opacity <= 0)
        return;
    painter.setPen(Qt::NoPen);
    // The shade amount is glow − 1, and 0 for a glow of 1 or less; paintBlocks passes 1 + 0.12·hv,
    // so a fully hovered block (hv = 1) gets 0.12.
    painter.setBrush(withAlpha(shade(fabric.base, glow > 1 ? glow - 1 : 0), opacity));
    painter.drawPolygon(outline, Qt::WindingFill);
    if (!fabric.striped())
        return;
    // The tile's band centres on y = 0 at half scale from y = −sw / 2; the side
    // faces put their stripe lines on the same whole periods about the same middle.
    const QRectF box = outline.boundingRect();
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.rotateRadians(angle + fabric.ang * std::numbers::pi / 180);
    t.translate(0, -fabric.sw * 0.5);
    t.scale(0.5, 0.5);
    QBrush stripes(StripeTile::image(fabric));
    stripes.setTransform(t);
    // The stripe brush is an image, so its opacity goes through the painter, multiplied onto the
    // current value and restored afterwards.
    const double saved = painter.opacity();
    painter.setOpacity(saved * opacity);
    painter.setBrush(stripes);
    painter.drawPolygon(outline, Qt::WindingFill);
    painter.setOpacity(saved);
}

void sideFaces(QPainter& painter, const std::array<QPointF, 4>& corners, const QPolygonF& hull,
               const QPolygonF& topPts, double drop, const Fabric& fabric, double angle, double opacity)
{
    // The corners' centroid is used to orient each edge's normal outward.
    QPointF c;
    for (QPointF p : corners)
        c += p / 4;
    const QPointF m = topPts.boundingRect().center();
    const double phi = angle + fabric.ang * std::numbers::pi / 180;
    // Unit vector across the stripes, so a dot product with it gives a point's distance across the
    // stripes from the top's centre m.
    const QPointF t(-std::sin(phi), std::cos(phi));
    QPainterPath hullPath;
    hullPath.addPolygon(hull);
    hullPath.closeSubpath();

    for (int i = 0; i < 4; ++i) {
        const QPointF p0 = corners[size_t(i)], p1 = corners[size_t((i + 1) % 4)];
        const QPointF d = p1 - p0;
        const double len = std::hypot(d.x(), d.y());
        // Edges of 0.5 or less are skipped; this also keeps the division by len safe.
        if (len <= 0.5)
            continue;
        QPointF n(d.y() / len, -d.x() / len);
        if (QPointF::dotProduct(n, c - (p0 + p1) / 2) > 0)
            n = -n;
        // Screen y grows downward, so only edges whose outward normal points down (y > 0.02) get a
        // visible face.
        if (n.y() <= 0.02)
            continue;
        const QPointF down(0, drop);
        QPainterPath face;
        face.addPolygon(QPolygonF{p0, p1, p1 + down, p0 + down});
        face.closeSubpath();
        // Inside the silhouette: the face's square corners would show past the
        // top's rounded ones.
        face = face.intersected(hullPath);
        if (face.isEmpty())
            continue;

        if (fabric.striped()) {
            QPainterPath lines;
            const double c0 = QPointF::dotProduct(p0 - m, t), c1 = QPointF::dotProduct(p1 - m, t);
            // When the edge crosses the stripes enough, a vertical line is drawn at each whole
            // period k·pw; for example, c0 = −10, c1 = 25, pw = 8 gives k = −1…3 and lines at −8,
            // 0, 8, 16, 24.
            if (std::abs(c1 - c0) / len > 0.3) {
                for (double k = std::ceil(std::min(c0, c1) / fabric.pw); k * fabric.pw <= std::max(c0, c1); ++k) {
                    const QPointF q = p0 + d * ((k * fabric.pw - c0) / (c1 - c0));
                    lines.moveTo(q);
                    lines.lineTo(q + down);
                }
            } else {
                // Otherwise the edge runs nearly along the stripes, so horizontal lines follow
                // every pw, starting half a period down.
                for (double a = fabric.pw / 2; a < drop; a += fabric.pw) {
                    lines.moveTo(p0 + QPointF(0, a));
                    lines.lineTo(p1 + QPointF(0, a));
                }
            }
            if (!lines.isEmpty()) {
                painter.save();
                painter.setClipPath(face, Qt::IntersectClip);
                QPen pen(srgb(fabric.ink, fabric.so * opacity), fabric.sw);
                pen.setCapStyle(Qt::FlatCap);
                painter.strokePath(lines, pen);
                painter.restore();
            }
        }
        // Darkness goes from 0.08 (normal facing right, n.x = 1) to 0.34 (facing left); straight
        // down gives 0.21, scaled by opacity and laid over the stripes.
        painter.fillPath(face, black((0.08 + 0.26 * (1 - n.x()) / 2) * opacity));
    }
}

void paintBlocks(QPainter& painter, const ArcFrame& frame, const std::function<bool(const QString&)>& selected,
                 bool dark)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Geo& g : frame.geos) {
        const ArcBlock& b = g.b;
        // While some block is hovered, the others dim by up to 55%: with maxHv = 1, a block with
        // hv = 0 gets 0.45 and the hovered one stays at 1.
        const double dim = frame.maxHv > 0.01 ? 1 - 0.55 * frame.maxHv * (1 - b.hv) : 1;
        // Blocks fade in with w and are fully shown from w ≥ 1/3; for example, w = 0.1 gives 0.3.
        const double shown = std::min(3 * b.w, 1.0);
        const double op = shown * dim;
        if (shown <= 0 || g.hull.isEmpty())
            continue;
        const Fabric& fabric = fabricFor(b.node);

        painter.setPen(Qt::NoPen);
        if (op > 0) {
            painter.setBrush(withAlpha(shade(fabric.base, 0.12 * b.hv), op));
            painter.drawPolygon(g.hull);

            // Side faces are drawn only when the block drops more than half a pixel.
            if (g.drop > 0.5)
                sideFaces(painter, g.corners, g.hull, g.top, g.drop, fabric, b.th, op);

            const QRectF topBox = g.top.boundingRect();
            const QRectF hullBox = g.hull.boundingRect();
            // Runs from the top face's top to the hull's bottom: clear until 60%, then darker
            // toward the base, and stronger on a dark canvas.
            QLinearGradient shading(0, topBox.top(), 0, hullBox.bottom());
            shading.setColorAt(0, black(0));
            shading.setColorAt(0.6, black(0.04 * op));
            shading.setColorAt(1, black((dark ? 0.22 : 0.12) * op));
            painter.setPen(Qt::NoPen);
            painter.setBrush(shading);
            painter.drawPolygon(g.hull);

            fillFabric(painter, g.top, fabric, b.th, 1 + 0.12 * b.hv, op);

            // The highlight sits 72% across and 25% down the top face; the radius has a floor of
            // 1e-3 so an empty top still gives a valid gradient.
            QRadialGradient gloss(topBox.left() + 0.72 * topBox.width(), topBox.top() + 0.25 * topBox.height(),
                                  std::max(0.9 * std::max(topBox.width(), topBox.height()), 1e-3));
            // Hover brightens the gloss: its alpha is 0.128·op at hv = 0 and 0.224·op at hv = 1.
            gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(0.16 * (0.8 + 0.6 * b.hv) * op)));
            gloss.setColorAt(0.6, QColor::fromRgbF(1, 1, 1, 0));
            gloss.setColorAt(1, black(0.18 * op));
            painter.setPen(Qt::NoPen);
            painter.setBrush(gloss);
            painter.drawPolygon(g.top);
        }

        // selected may be empty and is checked before being called.
        if (selected && selected(b.node.id)) {
            // The outline keeps full strength while another block is hovered.
            QPen pen(withAlpha(Color::ink.resolve(dark), shown), 2.5);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(g.hull);
        }
    }
    // The pen and brush are reset so the caller's painter does not keep the last block's brush.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
}

} // namespace nookly
