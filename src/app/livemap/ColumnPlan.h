#pragma once

#include "model/GroupKey.h"
#include "model/GroupSizes.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace nookly {

// Large folders found so far, as (path, allocated bytes), in the order found.
using FoundList = std::vector<std::pair<QString, qint64>>;

// Where the live map puts each group when there is no earlier scan to lay out
// from: a group gets a box the first time it holds 2.5 % of what was found,
// boxes fill columns from left to right, and a placed group never moves, so the
// picture only grows while the scan runs.
class ColumnPlan {
public:
    // The group a found folder falls into; the model keeps the rule, since it
    // names a scan's saved group totals by it.
    static QString key(const QString& path) { return groupKey(path); }

    // Groups `found`, places what is new and returns the sizes to draw, in
    // first-appearance order, the pooled rest last. `W` × `H` is the drawing
    // area in points; `target` the bytes the scan is expected to reach (≥ 1).
    GroupSizes update(const FoundList& found, double W, double H, double target);

    // Columns from left to right, each its keys from top to bottom.
    const std::vector<std::vector<QString>>& columns() const { return columns_; }
    // The column a key was placed in, or -1.
    int columnOf(const QString& key) const { return seen_.value(key, -1); }

    static constexpr double minShare = 0.025;

private:
    void place(const QString& key, const GroupSizes& sizes, double W, double H, double target);

    std::vector<std::vector<QString>> columns_;
    QHash<QString, int> seen_;
};

} // namespace nookly
