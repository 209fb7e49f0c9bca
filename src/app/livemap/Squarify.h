#pragma once

#include <QRectF>

#include <vector>

namespace nookly {

// The squarified row rule shared by the row plan and `squarify`: how far the
// items of one row are from squares along a side of length `side`, given the
// row's summed area and its largest and smallest item.
double worstAspect(double side, double rowArea, double largest, double smallest);

// Splits areas (in order) into rows the squarified way inside a `width` ×
// `height` rectangle. A row is [from, to); `wide` rows are vertical strips laid
// side by side along the width, the others horizontal strips down the height.
struct PlannedRow {
    int from = 0;
    int to = 0;
    bool wide = false;
    double thickness = 0;
    friend bool operator==(const PlannedRow&, const PlannedRow&) = default;
};
std::vector<PlannedRow> planRows(const std::vector<double>& areas, double width, double height);

struct SquarifyItem {
    double value = 0;
    int id = 0;
};
struct SquarifiedBox {
    int id = 0;
    QRectF rect;
};

// A squarified treemap of `items` (in the given order, not sorted) in `rect`:
// one box per item, in input order; empty when the values sum to nothing or the
// rectangle has no area.
std::vector<SquarifiedBox> squarify(const std::vector<SquarifyItem>& items, const QRectF& rect);

} // namespace nookly
