#include "model/ChildrenIndex.h"

#include "core/Paths.h"

#include <algorithm>
#include <vector>

namespace nookly {

namespace {

// The ancestor an entry hangs under: the first one the scan lists, or the first
// one shorter than two characters ("/" or "").
QString hangsUnder(const QString& path, const QHash<QString, qint64>& sizes)
{
    QString up = parent(path);
    while (up.size() >= 2 && !sizes.contains(up))
        up = parent(up);
    return up;
}

} // namespace

ChildrenIndex ChildrenIndex::build(const RawScan& scan)
{
    ChildrenIndex index;
    index.kids_.reserve(scan.sizes.size() / 4 + 1);
    for (auto it = scan.sizes.cbegin(); it != scan.sizes.cend(); ++it) {
        if (it.key() == scan.root)
            continue;
        index.kids_[hangsUnder(it.key(), scan.sizes)].append(it.key());
    }
    for (QStringList& list : index.kids_)
        std::sort(list.begin(), list.end());

    // Leaf counts bottom-up without recursion: deeper parents first, so every
    // child's count is known when its parent is summed. An entry always hangs
    // under a strictly shorter path, so path length orders them.
    std::vector<const QString*> order;
    order.reserve(size_t(index.kids_.size()));
    for (auto it = index.kids_.cbegin(); it != index.kids_.cend(); ++it)
        order.push_back(&it.key());
    std::sort(order.begin(), order.end(), [](const QString* a, const QString* b) { return a->size() > b->size(); });
    index.counts_.reserve(index.kids_.size());
    for (const QString* path : order) {
        qint64 sum = 0;
        for (const QString& kid : index.kids_.value(*path))
            sum += index.counts_.value(kid, 1);
        index.counts_.insert(*path, sum);
    }
    return index;
}

const QStringList& ChildrenIndex::kids(const QString& path) const
{
    static const QStringList none;
    const auto it = kids_.constFind(path);
    return it == kids_.cend() ? none : *it;
}

qint64 ChildrenIndex::countIn(const QString& path) const
{
    return counts_.value(path, 1);
}

} // namespace nookly
