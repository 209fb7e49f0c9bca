#include "core/scan/ChildrenIndex.h"

#include "core/system/Paths.h"

#include <algorithm>
#include <vector>

namespace nookly {

namespace {

// The ancestor an entry hangs under: the first one the scan lists, or the first
// one shorter than two characters ("/" or "").
QString hangsUnder(const QString& path, const QHash<QString, qint64>& sizes)
{
    QString up = parentPath(path);
    while (up.size() >= 2 && !sizes.contains(up))
        up = parentPath(up);
    return up;
}

} // namespace

ChildrenIndex ChildrenIndex::build(const RawScan& scan)
{
    ChildrenIndex index;
    index.root_ = scan.root;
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

QStringList ChildrenIndex::below(const QString& path) const
{
    QStringList out;
    std::vector<QString> todo{path};
    while (!todo.empty()) {
        const QString at = std::move(todo.back());
        todo.pop_back();
        for (const QString& kid : kids(at)) {
            out.append(kid);
            todo.push_back(kid);
        }
    }
    return out;
}

void ChildrenIndex::drop(const QString& path, const QHash<QString, qint64>& sizes)
{
    const QString up = hangsUnder(path, sizes);
    const auto siblings = kids_.find(up);
    if (siblings == kids_.end())
        return;
    const auto at = std::lower_bound(siblings->begin(), siblings->end(), path);
    if (at == siblings->end() || *at != path)
        return;

    const qint64 leaves = countIn(path);
    for (const QString& gone : below(path)) {
        kids_.remove(gone);
        counts_.remove(gone);
    }
    kids_.remove(path);
    counts_.remove(path);

    // What the ancestors lose: the path's leaves, or, when its folder is left
    // without children, all but the one leaf that folder now is itself.
    siblings->erase(at);
    qint64 lost = leaves;
    if (siblings->isEmpty()) {
        lost = counts_.value(up) - 1;
        kids_.erase(siblings);
        counts_.remove(up);
    } else {
        counts_[up] -= leaves;
    }
    for (QString at = up; lost != 0 && at != root_ && at.size() >= 2 && sizes.contains(at);) {
        at = hangsUnder(at, sizes);
        const auto count = counts_.find(at);
        if (count == counts_.end())
            break;
        *count -= lost;
    }
}

} // namespace nookly
