/*
 * Lays out the live map from an earlier scan's group totals. The constructor keeps the largest
 * groups at or above minShare, up to maxGroups, adds a kSmallKey remainder and plans rows for
 * their areas once. group() then sorts found folders into those keys, and layout() fits the
 * current values into the planned rows, each row a strip across what is left.
 */
#include "app/livemap/RowPlan.h"

#include <algorithm>
#include <utility>

namespace nookly {

RowPlan::RowPlan(const ExpectedGroups& expected, double W, double H, double target)
{
    qint64 total = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        total += it.value();

    std::vector<std::pair<QString, qint64>> kept;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (double(it.value()) >= double(total) * minShare)
            kept.emplace_back(it.key(), it.value());
    // A hash has no order of its own: equal sizes are ordered by key, so the
    // same totals always give the same picture.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (kept.size() > size_t(maxGroups))
        kept.resize(size_t(maxGroups));

    qint64 keptSum = 0;
    std::vector<double> values;
    for (const auto& [key, bytes] : kept) {
        order_.push_back(key);
        values.push_back(double(bytes));
        keptSum += bytes;
    }
    order_.push_back(kSmallKey);
    // The remainder gets at least smallShare of the total, so it still has a box when the kept
    // groups cover everything.
    values.push_back(std::max(double(total - keptSum), double(total) * smallShare));
    for (const QString& key : order_)
        known_.insert(key);

    // The width the map reaches once the scan has found as much as last time.
    const double width = W * std::min(double(total) / std::max(target, 1.0), 1.0);
    double sum = 0;
    for (double v : values)
        sum += v;
    // Scales the values so that the areas together fill width × H.
    const double scale = sum > 0 ? width * H / sum : 0;
    std::vector<double> areas;
    for (double v : values)
        areas.push_back(scale * v);
    rows_ = planRows(areas, width, H);
}

GroupSizes RowPlan::group(const FoundList& found) const
{
    GroupSizes sizes;
    for (const auto& [path, bytes] : found) {
        QString key = ColumnPlan::key(path);
        // Folders whose group was not planned go to the remainder.
        sizes.add(known_.contains(key) ? key : kSmallKey, bytes);
    }
    return sizes;
}

std::vector<QRectF> RowPlan::layout(const std::vector<double>& values, const QRectF& R) const
{
    std::vector<QRectF> rects(values.size());
    double sum = 0;
    for (double v : values)
        sum += v;
    // With nothing to share or no width, every rect stays empty.
    if (!(sum > 0) || !(R.width() > 0))
        return rects;
    // unit is the area per value unit, so each rect's area is unit × its value.
    const double unit = R.width() * R.height() / sum;
    double x = R.x(), y = R.y(), w = R.width(), h = R.height();
    for (const PlannedRow& row : rows_) {
        double rowSum = 0;
        // Indices past the end of values are skipped, so a shorter values list leaves the later
        // rects empty.
        for (int i = row.from; i < row.to && i < int(values.size()); ++i)
            rowSum += values[size_t(i)];
        // A wide row becomes a vertical strip at the left of what remains, its width t giving it
        // an area of unit × rowSum (40000 over a height of 400 gives t = 100), with boxes stacked
        // downward. The other kind is a horizontal strip along the top.
        if (row.wide) {
            const double t = h > 0 ? unit * rowSum / h : 0;
            double at = y;
            for (int i = row.from; i < row.to && i < int(values.size()); ++i) {
                const double length = t > 0 ? unit * values[size_t(i)] / t : 0;
                rects[size_t(i)] = QRectF(x, at, t, length);
                at += length;
            }
            x += t;
            w -= t;
        } else {
            const double t = w > 0 ? unit * rowSum / w : 0;
            double at = x;
            for (int i = row.from; i < row.to && i < int(values.size()); ++i) {
                const double length = t > 0 ? unit * values[size_t(i)] / t : 0;
                rects[size_t(i)] = QRectF(at, y, length, t);
                at += length;
            }
            y += t;
            h -= t;
        }
    }
    return rects;
}

} // namespace nookly
