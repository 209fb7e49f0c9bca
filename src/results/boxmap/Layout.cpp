/*
 * Computes box rectangles in two ways: squarified rows, where rowPlan fixes which weights share a
 * row and rowLayout sizes them, and two-way split plans, where splitPlan records each cut and
 * planLayout replays it. Planning is kept apart from laying, so a stored plan can be laid again
 * with changed weights and the arrangement stays. Ranges are half-open index spans into the
 * weights. Both recursions loop on the second part and recurse only on the first.
 */
#include "results/boxmap/Layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nookly {

namespace {

double sumOf(std::span<const double> w, std::int64_t from, std::int64_t to)
{
    double s = 0;
    for (std::int64_t i = from; i < to; ++i)
        s += w[size_t(i)];
    return s;
}

void splitRange(std::span<const double> w, std::int64_t first, std::int64_t end, double W, double H,
                SplitPlan& plan)
{
    // The second part continues in the loop, so only the first part recurses.
    while (end - first >= 2) {
        const double sum = sumOf(w, first, end);
        const double half = sum * 0.5;
        // The first part grows from one weight while adding the next brings it closer to half, and
        // `last` keeps at least one weight for the second part. Example: for weights 5, 3, 2 the
        // half is 5; adding 3 gives |8−5|=3, not below |5−5|=0, so k=1 and the cut is [5] | [3,
        // 2].
        double acc = w[size_t(first)];
        std::int64_t k = first + 1;
        const std::int64_t last = std::max(end - 1, first + 1);
        while (k < last && std::abs(acc + w[size_t(k)] - half) < std::abs(acc - half)) {
            acc += w[size_t(k)];
            ++k;
        }
        // `f` is the first part's share, with an even split for a zero sum. The cut runs across
        // the longer side, so a wide or square area splits into left and right.
        const double f = sum > 0 ? acc / sum : 0.5;
        const bool wide = H <= W;
        plan.insert(splitKey(first, end), SplitCut{k, wide});
        if (wide) {
            splitRange(w, first, k, W * f, H, plan);
            W *= 1 - f;
        } else {
            splitRange(w, first, k, W, H * f, plan);
            H *= 1 - f;
        }
        first = k;
    }
}

void layRange(std::span<const double> w, const SplitPlan& plan, std::int64_t first, std::int64_t end, QRectF r,
              std::vector<QRectF>& out)
{
    while (true) {
        // A single weight, an empty plan, or a range with no recorded cut takes the whole
        // remaining rectangle at its first index.
        if (end - first < 2 || plan.isEmpty()) {
            if (end > first)
                out[size_t(first)] = r;
            return;
        }
        const auto it = plan.constFind(splitKey(first, end));
        if (it == plan.cend()) {
            out[size_t(first)] = r;
            return;
        }
        const auto [k, wide] = *it;
        const double sum = sumOf(w, first, end);
        // The share comes from the weights given now, not those at planning time, so a stored cut
        // keeps its position while its proportion moves.
        const double f = sum > 0 ? sumOf(w, first, k) / sum : 0.5;
        if (wide) {
            const double fw = f * r.width();
            layRange(w, plan, first, k, QRectF(r.x(), r.y(), fw, r.height()), out);
            r = QRectF(r.x() + fw, r.y(), r.width() - fw, r.height());
        } else {
            const double fh = f * r.height();
            layRange(w, plan, first, k, QRectF(r.x(), r.y(), r.width(), fh), out);
            r = QRectF(r.x(), r.y() + fh, r.width(), r.height() - fh);
        }
        first = k;
    }
}

} // namespace

std::vector<RowSpec> rowPlan(std::span<const double> weights, double width, double height)
{
    std::vector<RowSpec> rows;
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // No weights, or a total that is zero, negative or NaN, gives no rows.
    if (weights.empty() || !(sum > 0))
        return rows;
    const double scale = width * height / sum;
    const auto n = std::int64_t(weights.size());
    double remW = width, remH = height;
    std::int64_t start = 0;
    while (true) {
        double shortSide = remH < remW ? remH : remW;
        const double short2 = shortSide * shortSide;
        double s = 0, smallest = 0, largest = 0, worst = 0;
        std::int64_t end = start;
        while (end < n) {
            // Each area is floored at 1e-9, so a zero weight cannot make `lo` zero in the division
            // below.
            const double a = scale * std::max(weights[size_t(end)], 1e-9);
            const double s2 = s + a;
            const double lo = end == start ? a : std::min(smallest, a);
            const double hi = end == start ? a : std::max(largest, a);
            // `w` is the row's worst aspect ratio when it is laid along `shortSide`. Example: with
            // shortSide 10 and areas 50 and 50, w = max(100·50/10000, 10000/(100·50)) = 2, which
            // is no worse than the 2 of the first box alone, so both share the row.
            const double w = std::max(short2 * hi / (s2 * s2), s2 * s2 / (short2 * lo));
            // The first weight always joins. A later weight ends the row when it would make the
            // worst ratio larger.
            if (end > start && w > worst)
                break;
            s = s2, smallest = lo, largest = hi, worst = w;
            ++end;
        }
        rows.push_back(RowSpec{start, end, remH <= remW});
        // `t` is the row's thickness, its area over the side it runs along. It uses up width for a
        // wide row and height otherwise.
        const double t = s / (shortSide <= 1e-9 ? 1e-9 : shortSide);
        if (remH <= remW)
            remW -= t;
        else
            remH -= t;
        if (end == n)
            break;
        start = end;
    }
    return rows;
}

void rowLayout(std::span<const double> weights, std::span<const RowSpec> rows, const QRectF& rect,
               std::vector<QRectF>& out)
{
    out.assign(weights.size(), QRectF());
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (weights.empty() || !(sum > 0) || rows.empty())
        return;
    const double scale = rect.width() * rect.height() / sum;
    double x = rect.x(), y = rect.y(), W = rect.width(), H = rect.height();
    for (const RowSpec& row : rows) {
        const double total = sumOf(weights, row.from, row.to);
        const double divisor = row.wide ? H : W;
        // The row's thickness follows the current total of its weights, and each box's length
        // follows its own share. A zero divisor gives t = 0 and zero-length boxes instead of a
        // division by zero.
        const double t = divisor > 0 ? scale * total / divisor : 0;
        double offset = 0;
        for (std::int64_t k = row.from; k < row.to; ++k) {
            const double len = t > 0 ? scale * weights[size_t(k)] / t : 0;
            out[size_t(k)] = row.wide ? QRectF(x, y + offset, t, len) : QRectF(x + offset, y, len, t);
            offset += len;
        }
        if (row.wide) {
            x += t;
            W -= t;
        } else {
            y += t;
            H -= t;
        }
    }
}

std::vector<QRectF> rowLayout(std::span<const double> weights, std::span<const RowSpec> rows, const QRectF& rect)
{
    std::vector<QRectF> out;
    rowLayout(weights, rows, rect, out);
    return out;
}

SplitPlan splitPlan(std::span<const double> weights, QSizeF size)
{
    SplitPlan plan;
    if (!weights.empty())
        splitRange(weights, 0, std::int64_t(weights.size()), size.width(), size.height(), plan);
    return plan;
}

std::vector<QRectF> planLayout(std::span<const double> weights, const SplitPlan& plan, const QRectF& rect)
{
    std::vector<QRectF> out(weights.size());
    if (!weights.empty())
        layRange(weights, plan, 0, std::int64_t(weights.size()), rect, out);
    return out;
}

} // namespace nookly
