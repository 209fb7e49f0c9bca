#pragma once

#include "app/livemap/ColumnPlan.h"
#include "app/livemap/Squarify.h"
#include "model/GroupSizes.h"

#include <QHash>
#include <QMap>
#include <QRectF>
#include <QSet>
#include <QString>

#include <vector>

namespace nookly {

// Bytes per group of the previous scan of the same scope.
using ExpectedGroups = QMap<QString, qint64>;

// The live map's layout when the previous scan left group totals: made once,
// from those totals, as a squarified arrangement of the largest groups (at most
// 28, each at least 1.2 % of the total) and the pooled rest. The bytes found are
// poured into it, so every box grows in its final place.
class RowPlan {
public:
    static constexpr int maxGroups = 28;
    static constexpr double minShare = 0.012;
    static constexpr double smallShare = 0.025;

    RowPlan(const ExpectedGroups& expected, double W, double H, double target);

    // The planned groups, largest first (equal sizes by key), the pooled rest last.
    const std::vector<QString>& order() const { return order_; }
    const std::vector<PlannedRow>& rows() const { return rows_; }
    bool known(const QString& key) const { return known_.contains(key); }

    // Found bytes per planned group; everything else goes to the pooled rest.
    // Holds only the groups that received bytes.
    GroupSizes group(const FoundList& found) const;

    // One rectangle per key of `order()` for these values (in that order) in `R`.
    // Each row keeps its planned orientation, so boxes stay put as `R` widens.
    std::vector<QRectF> layout(const std::vector<double>& values, const QRectF& R) const;

private:
    std::vector<QString> order_;
    std::vector<PlannedRow> rows_;
    QSet<QString> known_;
};

} // namespace nookly
