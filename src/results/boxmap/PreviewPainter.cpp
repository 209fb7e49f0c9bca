/*
 * Paints a container box: a header line with its name and size, then one rounded tile per preview
 * entry, shaded from light to dark along the entry order. Each tile is brightened by its own inner
 * hover progress, outlined when selected, and labelled when it is large enough. Text is drawn at
 * the square of the label opacity, while fills take it linearly through their alpha. The tiles
 * actually drawn, inset and non-degenerate, are stored in `a.inner` under the container's id.
 */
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

// Scales the colour's existing alpha rather than setting it, so an already translucent colour
// stays proportionally fainter: 0.5 × 0.7 gives 0.35.
QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(c.alphaF() * a));
    return c;
}

void childLabel(QPainter& p, const Node& child, const QRectF& c, const QColor& fill, const QColor& ink,
                double labelOpacity)
{
    const double w = c.width(), h = c.height();
    // Padding is 8% of the shorter side, kept between 7 and 12: a 100 × 60 tile gives 4.8, raised
    // to 7.
    const double pad = std::clamp(std::min(w, h) * 0.08, 7.0, 12.0);
    p.save();
    p.setClipRect(c.adjusted(pad, 0, -pad, 0), Qt::IntersectClip);
    p.setOpacity(labelOpacity * labelOpacity); // a layer at the label opacity, drawn at it again

    const SizeText size = splitSize(child.gb);
    // Font size at which the size text fills the padded width, with one extra digit allowed:
    // digits count 0.62 em each and unit letters 0.4 em. For "1.2" and "GB" in a 120 × 80 tile:
    // (120 − 14) / (4 × 0.62 + 2 × 0.4) ≈ 32.3.
    const double fit = (w - 2 * pad) / ((size.number.size() + 1) * 0.62 + size.unit.size() * 0.4);
    // The size figure takes the smallest of an area-based size, 30% of the height, the fitting
    // size and 72, but never goes below 12.
    const double E = std::max(std::min({std::sqrt(w * h) * 0.15, 0.3 * h, fit, 72.0}), 12.0);
    const double nameF = std::clamp(0.42 * E, 10.5, 12.0);
    // The figure is rendered at q, which is E rounded up to a multiple of 8 (at least 16), and
    // then scaled by E / q. E = 30 gives q = 32 and a scale of 0.9375.
    const double q = std::max(std::ceil(E / 8) * 8, 16.0);
    const double fadeEnd = c.right() - pad;

    QRectF band;
    // Two lines (size at the top, name at the bottom) only when the padded height holds both.
    // Otherwise size and name share one line, centred vertically.
    if (h - 2 * pad > 1.5 * nameF + 0.95 * E) {
        drawLine(p, QPointF(c.left() + pad, c.top() + pad - 0.08 * E),
                 sizeRuns(size.number, mapFont(q), -0.03 * q, size.unit, unitFont(std::max(9.5 / E, 0.42) * q), ink,
                          withAlpha(ink, 0.7)),
                 E / q);
        const QList<TextRun> name{TextRun{child.name, mapFont(12, QFont::Medium), withAlpha(ink, 0.78)}};
        const double kn = nameF / 12;
        drawLine(p, QPointF(c.left() + pad, c.bottom() - pad - lineSize(p, name).height() * kn), name, kn);
        // The fade covers the 16 points before the right pad, at the height of the name line, so a
        // long name dissolves into the fill.
        band = QRectF(fadeEnd - 16, c.bottom() - pad - 1.6 * nameF, 56, pad + 1.6 * nameF);
    } else {
        const QList<TextRun> line{
            TextRun{size.number + u' ' + size.unit + QStringLiteral("  "), mapFont(12, QFont::Medium), ink},
            TextRun{child.name, mapFont(11), withAlpha(ink, 0.72)}};
        drawLine(p, QPointF(c.left() + pad, c.center().y() - lineSize(p, line).height() / 2), line);
        // In the one-line layout the fade band spans the tile's full height.
        band = QRectF(fadeEnd - 16, c.top(), 56, h);
    }
    // Opacity is reset so that the fade's strength comes only from the fill's alpha at the label
    // opacity.
    p.setOpacity(1);
    fadeInto(p, band, fadeEnd - 16, fadeEnd, withAlpha(fill, labelOpacity));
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
    // The header clip narrows by 64 points as the hover progress `he` rises, so the name gives way
    // to the buttons.
    p.setClipRect(QRectF(r.left() + 12, r.top(), w - 24 - 64 * he, 34), Qt::IntersectClip);
    p.setOpacity(labelOpacity * labelOpacity);
    const SizeText size = splitSize(node.gb);
    const QList<TextRun> header{
        TextRun{node.name + QStringLiteral("   "), mapFont(13, QFont::DemiBold), ink},
        TextRun{size.number + u' ' + size.unit, mapFont(13), withAlpha(ink, 0.6)}};
    drawLine(p, QPointF(r.left() + 12, r.top() + 18 - lineSize(p, header).height() / 2), header);
    p.restore();

    // Range of shade amounts spread across the entries, narrower in dark mode.
    const double lo = dark ? 0.05 : 0.16, hi = dark ? 0.20 : 0.60;
    const qsizetype n = entries.size();
    QList<PreviewEntry> drawn;
    drawn.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Node& child = entries[i].node;
        // Each entry is inset by 1.5 on every side to leave a gap, and skipped once 3 points or
        // less remain.
        const QRectF c = entries[i].rect.adjusted(1.5, 1.5, -1.5, -1.5);
        if (c.width() <= 3 || c.height() <= 3)
            continue;
        drawn.append(PreviewEntry{child, c});
        const bool more = child.id.startsWith(QLatin1String("more:"));
        // Position in the entry order, from 0 at the first entry to 1 at the last. With n = 5 and
        // i = 2, t = 0.5, so a light tile adds 0.16 + 0.44 × 0.5 = 0.38 to the tone. Entries whose
        // id starts with "more:" take a fixed amount instead, and the total is capped at 0.85.
        const double t = n >= 2 ? double(i) / double(n - 1) : 0;
        const double amount =
            std::min(tone.amount + (more ? (dark ? 0.28 : 0.68) : lo + (hi - lo) * t), 0.85);
        const QColor childInk = inkOn(tone.base, amount, dark);
        const QPainterPath shape =
            continuousRect(c, std::clamp(std::min(c.width(), c.height()) / 4.5, 2.0, 10.0));
        QColor fill = shade(tone.base, amount);
        p.setOpacity(1);
        p.fillPath(shape, withAlpha(fill, labelOpacity));
        // Inner hover progress eased by `step`; a child with no entry counts as 0.
        const double hs = smooth(a.innerHp.value(child.id, 0.0));
        if (hs > 0.001) {
            const double lift = (dark ? 0.06 : 0.16) * hs;
            p.fillPath(shape, QColor::fromRgbF(1, 1, 1, float(lift * labelOpacity)));
            // The fill is brightened by the same lift as the overlay, so the label's fade blends
            // into the colour the tile now shows.
            fill = QColor::fromRgbF(float(fill.redF() + (1 - fill.redF()) * lift),
                                    float(fill.greenF() + (1 - fill.greenF()) * lift),
                                    float(fill.blueF() + (1 - fill.blueF()) * lift));
        }
        if (m.isSelected(child.id)) {
            // The stroker turns the tile's outline into a 2-point band centred on its edge. That
            // band is then outlined with a 1-point pen.
            QPainterPathStroker stroker;
            stroker.setWidth(2);
            stroker.setCapStyle(Qt::FlatCap);
            stroker.setJoinStyle(Qt::MiterJoin);
            stroker.setMiterLimit(10);
            p.setPen(QPen(withAlpha(childInk, labelOpacity), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(stroker.createStroke(shape));
        }
        // Labels appear only on tiles wider than 50 and taller than 30.
        if (c.width() > 50 && c.height() > 30)
            childLabel(p, child, c, fill, childInk, labelOpacity);
    }
    // Only the tiles that passed the size check are recorded, with their inset rectangles.
    a.inner.insert(node.id, drawn);
    p.setOpacity(1);
}

} // namespace nookly
