/*
 * Chooses and lays out the child previews inside a box. choose decides which children get tiles
 * and plans their split once. innerLayout caches that choice per node in innerCache and lays it
 * out again each frame, with hot previews grown. previewKey buckets area sizes so small changes
 * reuse a choice.
 */
#include "results/boxmap/Preview.h"

#include <cmath>

namespace nookly {

namespace {

bool fitsTile(const QRectF& r) { return r.width() >= 63 && r.height() >= 45; }

PreviewChoice choose(const Node& node, const QList<Node>& kids, QSizeF area, const QString& key)
{
    const double w = area.width(), h = area.height();
    double sum = 0;
    for (const Node& k : kids)
        sum += k.gb;
    const double total = std::max({sum, node.gb, 1e-9});
    // Density is square points per GB of the box's total, so density × gb is a child's share of
    // the area.
    const double density = w * h / total;

    QList<Node> candidates;
    for (const Node& k : kids) {
        if (candidates.size() == 40)
            break;
        // Children are taken in list order, and those worth at least 3200 square points become
        // candidates, up to 40 of them.
        if (density * k.gb >= 3200)
            candidates.append(k);
    }

    QList<Node> list;
    SplitPlan plan;
    std::vector<QRectF> rects;
    bool hasMore = false;
    const QRectF whole(0, 0, w, h);
    auto layOut = [&] {
        std::vector<double> weights;
        weights.reserve(size_t(list.size()));
        for (const Node& n : list)
            weights.push_back(n.gb);
        plan = splitPlan(weights, area);
        rects = planLayout(weights, plan, whole);
    };
    // Each pass drops the last candidate until every candidate tile is at least 63 by 45, for at
    // most 60 passes. A "more" tile joins when the rest is worth at least 1200 square points.
    for (int pass = 0; pass < 60; ++pass) {
        list = candidates;
        double shown = 0;
        for (const Node& c : candidates)
            shown += c.gb;
        const qsizetype rest = kids.size() - candidates.size();
        hasMore = rest > 0 && density * (total - shown) >= 1200;
        if (hasMore)
            list.append(moreTile(node, rest, total - shown));
        layOut();
        bool fit = true;
        for (qsizetype i = 0; i < candidates.size() && fit; ++i)
            fit = fitsTile(rects[size_t(i)]);
        if (fit || candidates.isEmpty())
            break;
        candidates.removeLast();
    }
    // A "more" tile left too small is dropped and the rest laid out again.
    if (hasMore && !fitsTile(rects.back())) {
        list.removeLast();
        layOut();
    }
    return PreviewChoice{key, list, plan};
}

} // namespace

QString previewKey(qsizetype childCount, QSizeF area)
{
    const double w = area.width(), h = area.height();
    // For a 200 by 100 area, log2(20000) × 2 ≈ 28.6 rounds to 29 and 3 × 200 / 100 = 6, so the key
    // is "n|29|6".
    return QString::number(childCount) + u'|' + QString::number(std::llround(2 * std::log2(std::max(w * h, 1.0)))) +
           u'|' + QString::number(std::llround(3 * w / std::max(h, 1.0)));
}

Node moreTile(const Node& container, qsizetype leftOut, double gb)
{
    Node n;
    n.id = QStringLiteral("more:") + container.id;
    n.name = QString::number(leftOut) + QStringLiteral(" more");
    n.gb = gb;
    n.kind = container.kind;
    n.count = leftOut;
    return n;
}

QList<PreviewEntry> innerLayout(MapAnim& a, const Node& node, const QList<Node>& kids, const QRectF& area)
{
    const QString key = previewKey(kids.size(), area.size());
    // While a box is hovered, a zoom runs or a box grows, a stale choice is kept so previews do
    // not reshuffle; only a missing entry is chosen afresh.
    const bool frozen = a.hovered || a.zoom || a.growing;
    auto it = a.innerCache.find(node.id);
    if (it == a.innerCache.end() || (it->key != key && !frozen))
        it = a.innerCache.insert(node.id, choose(node, kids, area.size(), key));
    const PreviewChoice& choice = *it;

    std::vector<double> weights;
    weights.reserve(size_t(choice.items.size()));
    for (const Node& n : choice.items)
        weights.push_back(n.gb * (1 + 0.45 * smooth(a.innerHp.value(n.id, 0.0))));
    const std::vector<QRectF> rects = planLayout(weights, choice.plan, area);
    QList<PreviewEntry> out;
    out.reserve(choice.items.size());
    for (qsizetype i = 0; i < choice.items.size(); ++i)
        out.append(PreviewEntry{choice.items[i], rects[size_t(i)]});
    return out;
}

} // namespace nookly
