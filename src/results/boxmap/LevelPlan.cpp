/*
 * Builds a MapLevel from a level's nodes and the model's plan. Nodes are ordered by size, then
 * split into those in the plan (shown) and the rest (hidden), with one Others slot placed between
 * the two groups. Rows are planned over the shown weights plus the slot, the hidden nodes follow
 * in one trailing row, and `index` maps each id to its position in `order`.
 */
#include "results/boxmap/LevelPlan.h"

#include "model/ItemFilters.h"

#include <algorithm>
#include <numeric>

namespace nookly {

QString othersSlotId(qsizetype depth)
{
    return QStringLiteral("others-") + QString::number(depth);
}

MapLevel planLevel(const QList<Node>& levelNodes, const QList<Node>& plan, qsizetype depth,
                   std::optional<std::uint32_t> tint, QSizeF area)
{
    // Sort places, not nodes: a level can hold tens of thousands.
    std::vector<int> sorted(size_t(levelNodes.size()));
    std::iota(sorted.begin(), sorted.end(), 0);
    // Sorted largest first, as rowPlan expects; the stable sort keeps equal sizes in model order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return levelNodes[a].gb > levelNodes[b].gb; });

    const Node* others = nullptr;
    QSet<QString> planned;
    planned.reserve(plan.size());
    for (const Node& n : plan) {
        // Only the first Others node in the plan is used.
        if (!others && n.others)
            others = &n;
        planned.insert(n.id);
    }

    std::vector<int> shown, hidden;
    double total = 0;
    for (int i : sorted) {
        const Node& n = levelNodes[i];
        total += n.gb;
        (planned.contains(n.id) ? shown : hidden).push_back(i);
    }

    MapLevel level;
    level.tint = tint;
    level.nodes = levelNodes;
    if (others)
        level.others = *others;
    const QString slot = othersSlotId(depth);
    const auto count = shown.size() + 1 + hidden.size();
    level.order.reserve(qsizetype(count));
    level.source.reserve(count);
    std::vector<double> weights;
    weights.reserve(shown.size() + 1);
    for (int i : shown) {
        level.order.append(levelNodes[i].id);
        level.source.push_back(i);
        weights.push_back(levelNodes[i].gb);
    }
    // The slot is there in every level, so an Others box that appears later
    // (the size floor rises) finds room in the planned rows.
    level.order.append(slot);
    level.source.push_back(-1);
    // Without an Others node, the slot still weighs 6% of the level's total, at least 0.001. For
    // example, a 5 GB level gives it 0.3, so room for it exists.
    weights.push_back(others ? others->gb : std::max(0.06 * total, 0.001));
    for (int i : hidden) {
        level.order.append(levelNodes[i].id);
        level.source.push_back(i);
    }

    level.rows = rowPlan(weights, area.width(), area.height());
    if (!hidden.empty()) {
        const auto from = std::int64_t(weights.size());
        // Hidden nodes follow as one extra wide row, placed past the indexes rowPlan covered.
        level.rows.push_back(RowSpec{from, from + std::int64_t(hidden.size()), true});
    }
    level.index.reserve(level.order.size());
    for (int i = 0; i < level.order.size(); ++i)
        level.index.insert(level.order[i], i);
    return level;
}

MapLevel planLevel(const MapModel& m, const QList<DiskLevel>& stack, QSizeF area)
{
    return planLevel(m.levelNodes(stack), m.plan(area.width() * area.height(), stack), stack.size(),
                     stack.isEmpty() ? std::nullopt : stack.last().tint, area);
}

QString levelSig(const QString& browse, const QString& safety, const std::optional<QString>& owner,
                 qsizetype depth, const std::optional<QSet<Kind>>& kinds, qsizetype itemCount,
                 quint64 scanStores)
{
    // Joins the inputs that determine a level with '|'. A change in browse, safety, owner, depth,
    // kinds, item count or scan stores changes the signature, and a missing owner reads as "*".
    return QStringList{browse,
                       safety,
                       owner.value_or(QStringLiteral("*")),
                       QString::number(depth),
                       kindSetSignature(kinds),
                       QString::number(itemCount),
                       QString::number(scanStores)}
        .join(u'|');
}

} // namespace nookly
