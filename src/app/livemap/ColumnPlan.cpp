/*
 * Sums the found bytes per group. Groups below minShare of the total are pooled under kSmallKey
 * unless they are already placed. Each key not seen before is appended to the last column or
 * starts a new one.
 */
#include "app/livemap/ColumnPlan.h"

namespace nookly {

GroupSizes ColumnPlan::update(const FoundList& found, double W, double H, double target)
{
    GroupSizes sums;
    qint64 total = 0;
    for (const auto& [path, bytes] : found) {
        sums.add(key(path), bytes);
        total += bytes;
    }

    GroupSizes sizes;
    qint64 small = 0;
    bool pooled = false;
    const double floor = double(total) * minShare;
    for (int i = 0; i < sums.size(); ++i) {
        const QString& k = sums.keys()[size_t(i)];
        const qint64 sum = sums.values()[size_t(i)];
        // A placed group keeps its own box even after it falls below the floor, so its box neither
        // disappears nor moves.
        if (double(sum) >= floor || seen_.contains(k)) {
            sizes.add(k, sum);
        } else {
            small += sum;
            pooled = true;
        }
    }
    // The pooled entry is added only when something was pooled, and it comes last; the first time
    // it appears it is placed like any group.
    if (pooled)
        sizes.add(kSmallKey, small);

    for (const QString& k : sizes.keys())
        if (!seen_.contains(k))
            place(k, sizes, W, H, target);
    return sizes;
}

void ColumnPlan::place(const QString& key, const GroupSizes& sizes, double W, double H, double target)
{
    bool join = false;
    if (!columns_.empty()) {
        const auto& last = columns_.back();
        const double n = double(last.size());
        double v = 0;
        for (const QString& k : last)
            v += double(sizes.value(k));
        const double u = double(sizes.value(key));
        // The width the column would take at full height, against the mean box
        // height it has now: a column fills until its boxes grow too flat.
        join = last.size() <= 6 && W * (u + v) / target < 0.85 * H / n;
    }
    if (!join)
        columns_.emplace_back();
    columns_.back().push_back(key);
    seen_.insert(key, int(columns_.size()) - 1);
}

} // namespace nookly
