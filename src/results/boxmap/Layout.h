#pragma once

#include <QHash>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <span>
#include <vector>

namespace nookly {

// One row of a squarified layout: the half-open range [from, to) of the weights
// and its direction. A wide row is a column against the left edge of what is
// left (it uses up width); any other row is a strip against the top edge.
struct RowSpec {
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool wide = false;
    friend bool operator==(const RowSpec&, const RowSpec&) = default;
};

// One cut of a half-weight split: [first, k) goes left (wide) or on top.
struct SplitCut {
    std::int64_t k = 0;
    bool wide = false;
    friend bool operator==(const SplitCut&, const SplitCut&) = default;
};
// Cuts by range key first × 10000 + end; serves lists of at most 9999 weights.
using SplitPlan = QHash<std::int64_t, SplitCut>;

constexpr std::int64_t splitKey(std::int64_t first, std::int64_t end) { return first * 10000 + end; }

// Squarified rows for `weights` (largest first) in a width × height area. The
// rows are planned once and laid again with changing weights, so boxes grow and
// shrink in place instead of jumping between rows.
std::vector<RowSpec> rowPlan(std::span<const double> weights, double width, double height);

// Lays `weights` along `rows` inside `rect`, always filling it when the rows
// cover every index. Unreached indexes keep the zero rectangle.
std::vector<QRectF> rowLayout(std::span<const double> weights, std::span<const RowSpec> rows, const QRectF& rect);
// The same into `out` (resized to the weights), for callers that lay every frame.
void rowLayout(std::span<const double> weights, std::span<const RowSpec> rows, const QRectF& rect,
               std::vector<QRectF>& out);

// A tree of two-way cuts, each nearest to half the weight of its range and
// across the longer side of the area.
SplitPlan splitPlan(std::span<const double> weights, QSizeF size);

// Lays `weights` along a split plan inside `rect`: the cuts and their directions
// stay, the proportions follow the weights given now.
std::vector<QRectF> planLayout(std::span<const double> weights, const SplitPlan& plan, const QRectF& rect);

} // namespace nookly
