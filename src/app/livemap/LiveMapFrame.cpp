/*
 * Paints one frame of the live map in one of two modes. With an earlier scan's expected totals, a
 * RowPlan fixes the layout once and the boxes fill it; otherwise the ColumnPlan grows columns as
 * groups appear. Both modes step LiveAnim and scale the drawn width to the animated fill. Both
 * then draw grey rounded boxes and hatch the rest of the area to their right.
 */
#include "app/livemap/LiveMapFrame.h"

#include "style/Color.h"
#include "style/kit/Hatch.h"
#include "style/kit/OneThreadPaint.h"
#include "style/kit/Shapes.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nookly {

namespace {

const FoundList& foundOf(const LiveMapInput& input)
{
    // A null found list is drawn as empty.
    static const FoundList none;
    return input.found ? *input.found : none;
}

// One box: its grey follows its actual bytes of this frame (not its animated
// size), so a box darkens as soon as its group grows.
void drawBox(QPainter& painter, const QString& key, const QRectF& r, const GroupSizes& sizes, double maxBytes,
             LiveAnim& anim, bool dark)
{
    // Boxes 1 point wide or tall, or smaller, are skipped.
    if (r.width() <= 1 || r.height() <= 1)
        return;
    // The square root spreads the greys of small groups: a group at a quarter of the largest gets
    // k = 0.5.
    const double k = std::sqrt(double(sizes.value(key)) / maxBytes);
    const double level = anim.grey(key, k, anim.shown(key), dark);
    // The corner radius is the shorter side divided by 4.5, held between 2 and 9 points.
    const double radius = std::max(std::min(std::min(r.width(), r.height()) / 4.5, 9.0), 2.0);
    QColor colour;
    // Blue sits 4 levels above red and green, capped at full.
    colour.setRgbF(float(level / 255), float(level / 255), float(std::min(level / 255 + 4.0 / 255, 1.0)));
    painter.fillPath(continuousRect(r, radius), colour);
}

double drawnWidth(double W, double fill, double sum)
{
    // At least 8 points once there is anything to draw, at most W, and 0 when nothing is.
    return sum > 0 ? std::min(std::max(W * fill, 8.0), W) : 0;
}

void paintFrame(QPainter& painter, QSizeF size, const LiveMapInput& input, LiveMapState& state, double now, bool dark)
{
    const double W = size.width(), H = size.height();
    // Targets below 2 bytes count as 1, so the plans always divide by at least 1.
    const double target = input.target < 2 ? 1.0 : double(input.target);
    const FoundList& found = foundOf(input);
    LiveAnim& anim = state.anim;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    GroupSizes sizes;
    double u = 0;
    if (input.expected && !input.expected->isEmpty()) {
        // Planned once: later frames keep it even when the view is resized.
        if (!state.rows)
            state.rows.emplace(*input.expected, W, H, target);
        const RowPlan& plan = *state.rows;
        sizes = plan.group(found);
        anim.step(sizes, input.fraction, now);
        std::vector<double> values;
        values.reserve(plan.order().size());
        double sum = 0;
        for (const QString& key : plan.order()) {
            values.push_back(anim.value(key));
            sum += values.back();
        }
        u = drawnWidth(W, anim.fill(), sum);
        const std::vector<QRectF> rects = plan.layout(values, QRectF(0, 0, u, H));
        const double maxBytes = double(sizes.largest());
        // rects has one entry per key in order(), because values does.
        for (size_t i = 0; i < plan.order().size(); ++i)
            drawBox(painter, plan.order()[i], rects[i].adjusted(2, 2, -2, -2), sizes, maxBytes, anim, dark);
    } else {
        sizes = state.plan.update(found, W, H, target);
        anim.step(sizes, input.fraction, now);
        const auto& columns = state.plan.columns();
        // G holds each column's animated total: its share of sum sets the column's width, and each
        // box's share of G sets its height.
        std::vector<double> G(columns.size(), 0);
        double sum = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            for (const QString& key : columns[c])
                G[c] += anim.value(key);
            sum += G[c];
        }
        u = drawnWidth(W, anim.fill(), sum);
        const double maxBytes = double(sizes.largest());
        double x = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            // Columns whose groups have all shrunk to nothing take no width.
            if (G[c] <= 0)
                continue;
            const double cw = u * G[c] / sum;
            double y = 0;
            for (const QString& key : columns[c]) {
                const double kh = H * anim.value(key) / G[c];
                // Each box is inset by 2 points on every side, which leaves 4-point gaps between
                // neighbours.
                drawBox(painter, key, QRectF(x + 2, y + 2, cw - 4, kh - 4), sizes, maxBytes, anim, dark);
                y += kh;
            }
            x += cw;
        }
    }
    // The rest begins where the drawn boxes end, inset by the same 2 points.
    drawLiveMapRest(painter, QRectF(u + 2, 2, W - u - 4, H - 4), dark);
    painter.restore();
}

} // namespace

void drawLiveMapFrame(QPainter& painter, QSizeF size, const LiveMapInput& input, LiveMapState& state, double now,
                      bool dark)
{
    paintOnOneThread([&] { paintFrame(painter, size, input, state, now, dark); });
}

void drawLiveMapRest(QPainter& painter, const QRectF& rect, bool dark)
{
    if (rect.width() <= 1)
        return;
    // The corner radius is the width divided by 4.5, held between 2 and 10 points.
    const QPainterPath outline = continuousRect(rect, std::max(std::min(rect.width() / 4.5, 10.0), 2.0));
    // Lines run from (x, bottom) to (x + height, top) for x = left − height + 7n:
    // x + y is constant along each, so one passes through the top-left corner.
    fillHatch(painter, outline, rect.topLeft(), Color::ink.opacity(0.16).resolve(dark));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Color::ink.opacity(0.1).resolve(dark), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

void drawHatch(QPainter& painter, QSizeF size, bool dark)
{
    QPainterPath area;
    area.addRect(QRectF(QPointF(0, 0), size));
    // Lines from (x, h) to (x + h, 0) for x = −h + 7n: one passes through (0, 0).
    fillHatch(painter, area, QPointF(0, 0), Color::ink.opacity(0.16).resolve(dark));
}

} // namespace nookly
