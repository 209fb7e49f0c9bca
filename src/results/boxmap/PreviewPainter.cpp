#include "results/boxmap/PreviewPainter.h"

#include "results/boxmap/MapText.h"

#include "style/ColorMath.h"
#include "style/TextFormat.h"
#include "style/kit/Shapes.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(c.alphaF() * a));
    return c;
}

void childLabel(QPainter& p, const Node& child, const QRectF& c, const QPainterPath& shape, const QColor& ink,
                double labelOpacity)
{
    const double w = c.width(), h = c.height();
    const double pad = std::clamp(std::min(w, h) * 0.08, 7.0, 12.0);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    p.setClipRect(c.adjusted(pad, 0, -pad, 0), Qt::IntersectClip);
    p.setOpacity(labelOpacity * labelOpacity); // a layer at the label opacity, drawn at it again

    const SizeText size = splitSize(child.gb);
    const double fit = (w - 2 * pad) / ((size.number.size() + 1) * 0.62 + size.unit.size() * 0.4);
    const double E = std::max(std::min({std::sqrt(w * h) * 0.15, 0.3 * h, fit, 72.0}), 12.0);
    const double nameF = std::clamp(0.42 * E, 10.5, 12.0);
    const double q = std::max(std::ceil(E / 8) * 8, 16.0);
    const double fadeEnd = c.right() - pad;

    if (h - 2 * pad > 1.5 * nameF + 0.95 * E) {
        const double k = E / q;
        const QList<TextRun> figure = sizeRuns(size.number, mapFont(q), -0.03 * q, size.unit,
                                               mapFont(std::max(9.5 / E, 0.42) * q), ink, withAlpha(ink, 0.7));
        p.save();
        p.translate(c.left() + pad, c.top() + pad - 0.08 * E);
        p.scale(k, k);
        drawRuns(p, QPointF(0, runsAscent(figure)), figure);
        p.restore();

        const QFont& font = mapFont(12, QFont::Medium);
        const double kn = nameF / 12;
        const QPointF origin(c.left() + pad, c.bottom() - pad);
        p.save();
        p.translate(origin);
        p.scale(kn, kn);
        drawRuns(p, QPointF(0, -mapDescent(font)), {TextRun{child.name, font, withAlpha(ink, 0.78)}},
                 Fade{(fadeEnd - 16 - origin.x()) / kn, (fadeEnd - origin.x()) / kn});
        p.restore();
    } else {
        const QList<TextRun> line{
            TextRun{size.number + u' ' + size.unit + QStringLiteral("  "), mapFont(12, QFont::Medium), ink},
            TextRun{child.name, mapFont(11), withAlpha(ink, 0.72)}};
        const double baseline = c.center().y() + (runsAscent(line) - runsDescent(line)) / 2;
        drawRuns(p, QPointF(c.left() + pad, baseline), line, Fade{fadeEnd - 16, fadeEnd});
    }
    p.restore();
}

} // namespace

void drawContainer(QPainter& p, MapAnim& a, const MapModel& m, bool dark, const Node& node, const QRectF& r,
                   const QList<PreviewEntry>& entries, BoxTone tone, const QColor& ink, double labelOpacity,
                   double he)
{
    const double w = r.width();

    // Header: name and size, giving way to the hover buttons as they appear.
    p.save();
    p.setClipRect(QRectF(r.left() + 12, r.top(), w - 24 - 64 * he, 34), Qt::IntersectClip);
    p.setOpacity(labelOpacity * labelOpacity);
    const SizeText size = splitSize(node.gb);
    const QList<TextRun> header{
        TextRun{node.name + QStringLiteral("   "), mapFont(13, QFont::DemiBold), ink},
        TextRun{size.number + u' ' + size.unit, mapFont(13), withAlpha(ink, 0.6)}};
    drawRuns(p, QPointF(r.left() + 12, r.top() + 18 + (runsAscent(header) - runsDescent(header)) / 2), header);
    p.restore();

    const double lo = dark ? 0.05 : 0.16, hi = dark ? 0.20 : 0.60;
    const qsizetype n = entries.size();
    QList<PreviewEntry> drawn;
    drawn.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Node& child = entries[i].node;
        const QRectF c = entries[i].rect.adjusted(1.5, 1.5, -1.5, -1.5);
        if (c.width() <= 3 || c.height() <= 3)
            continue;
        drawn.append(PreviewEntry{child, c});
        const bool more = child.id.startsWith(QLatin1String("more:"));
        const double t = n >= 2 ? double(i) / double(n - 1) : 0;
        const double amount =
            std::min(tone.amount + (more ? (dark ? 0.28 : 0.68) : lo + (hi - lo) * t), 0.85);
        const QColor childInk = inkOn(tone.base, amount, dark);
        const QPainterPath shape =
            continuousRect(c, std::clamp(std::min(c.width(), c.height()) / 4.5, 2.0, 10.0));
        p.setOpacity(labelOpacity);
        p.fillPath(shape, shade(tone.base, amount));
        const double hs = smooth(a.innerHp.value(child.id, 0.0));
        if (hs > 0.001)
            p.fillPath(shape, QColor::fromRgbF(1, 1, 1, float((dark ? 0.06 : 0.16) * hs)));
        if (m.isSelected(child.id)) {
            QPainterPathStroker stroker;
            stroker.setWidth(2);
            stroker.setCapStyle(Qt::FlatCap);
            stroker.setJoinStyle(Qt::MiterJoin);
            stroker.setMiterLimit(10);
            p.setPen(QPen(childInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(stroker.createStroke(shape));
        }
        if (c.width() > 50 && c.height() > 30)
            childLabel(p, child, c, shape, childInk, labelOpacity);
    }
    a.inner.insert(node.id, drawn);
    p.setOpacity(1);
}

} // namespace nookly
