/*
 * A squarified treemap layout. planRows walks the areas in the given order and grows each row
 * along the shorter side of the space left, for as long as adding the next item does not make the
 * row's worst aspect ratio larger; each finished row's thickness is then cut off that space.
 * squarify scales the item values into areas of the target rectangle, asks planRows for the rows,
 * and turns each row into boxes placed side by side along it. Nothing is kept between calls.
 */
#include "app/livemap/Squarify.h"

#include <algorithm>

namespace nookly {

double worstAspect(double side, double rowArea, double largest, double smallest)
{
    const double side2 = side * side;
    // Both terms are at least 1, and the larger is the worst ratio in the row. Example: side 4 and
    // one item of 8 gives max(16·8/64, 64/128) = 2. Adding a second 8 gives max(0.5, 2) = 2.
    // Zero-sized items are raised to 1e-9, so the second term never divides by zero.
    return std::max(side2 * largest / (rowArea * rowArea), rowArea * rowArea / (side2 * std::max(smallest, 1e-9)));
}

std::vector<PlannedRow> planRows(const std::vector<double>& areas, double width, double height)
{
    std::vector<PlannedRow> rows;
    const int n = int(areas.size());
    int i = 0;
    while (i < n) {
        // Rows always run along the shorter side of what is left, because that keeps boxes closest
        // to square.
        const double side = std::min(height, width);
        double sum = areas[size_t(i)];
        double largest = sum, smallest = sum;
        double worst = worstAspect(side, sum, largest, smallest);
        int j = i + 1;
        for (; j < n; ++j) {
            const double a = areas[size_t(j)];
            const double s = sum + a;
            const double lg = std::max(largest, a), sm = std::min(smallest, a);
            const double w = worstAspect(side, s, lg, sm);
            // NaN (a row of nothing on a side of nothing) never beats the row.
            if (!(w <= worst))
                break;
            sum = s;
            largest = lg;
            smallest = sm;
            worst = w;
        }
        const bool wide = height <= width;
        // Summed row area over the side it spans. Two items of 8 on a side of 4 make a strip 4
        // thick.
        const double thickness = sum / std::max(side, 1e-9);
        rows.push_back({i, j, wide, thickness});
        if (wide)
            width = std::max(0.0, width - thickness);
        else
            height = std::max(0.0, height - thickness);
        i = j;
    }
    return rows;
}

std::vector<SquarifiedBox> squarify(const std::vector<SquarifyItem>& items, const QRectF& rect)
{
    double sum = 0;
    for (const auto& item : items)
        sum += item.value;
    // Written with negated comparisons so that NaN sums or sizes also return nothing.
    if (!(sum > 0) || !(rect.width() > 0) || !(rect.height() > 0))
        return {};
    // Area per unit of value. Example: 100×50 shared by values summing to 20 gives 250 per unit.
    const double scale = rect.width() * rect.height() / sum;
    std::vector<double> areas;
    areas.reserve(items.size());
    for (const auto& item : items)
        areas.push_back(scale * item.value);

    std::vector<SquarifiedBox> boxes(items.size());
    double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    for (const PlannedRow& row : planRows(areas, w, h)) {
        const double t = row.thickness;
        double along = 0;
        for (int i = row.from; i < row.to; ++i) {
            // A zero-thick row gives zero-length boxes instead of dividing by zero.
            const double length = t > 0 ? areas[size_t(i)] / t : 0;
            boxes[size_t(i)].id = items[size_t(i)].id;
            // Wide rows are vertical strips at x, with boxes stacked downwards. The others are
            // horizontal strips at y, with boxes placed left to right.
            boxes[size_t(i)].rect = row.wide ? QRectF(x, y + along, t, length) : QRectF(x + along, y, length, t);
            along += length;
        }
        if (row.wide) {
            x += t;
            w = std::max(0.0, w - t);
        } else {
            y += t;
            h = std::max(0.0, h - t);
        }
    }
    return boxes;
}

} // namespace nookly
