/*
 * Builds nodes and hashes drill-down levels. The constructor moves each given optional part into a
 * shared immutable copy. Level hashes follow their defaulted equality. Items become nodes of their
 * own.
 */
#include "model/Node.h"

namespace nookly {

Node::Node(QString id, QString name, double gb, Kind kind, QString path, bool isFolder, qint64 count,
           std::optional<Item> item, std::optional<QList<Node>> others, std::optional<QList<Node>> group)
    : id(std::move(id)), name(std::move(name)), gb(gb), kind(kind), path(std::move(path)), isFolder(isFolder),
      count(count)
{
    // An absent part leaves its pointer null, which is how a node tells it is not an item, bucket
    // or kind group.
    if (item)
        this->item = std::make_shared<const Item>(std::move(*item));
    if (others)
        this->others = std::make_shared<const QList<Node>>(std::move(*others));
    if (group)
        this->group = std::make_shared<const QList<Node>>(std::move(*group));
}

size_t qHash(const DiskLevel& level, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, level.title);
    seed = combine(seed, level.nodes.size());
    for (const Node& node : level.nodes)
        seed = combine(seed, qHash(node));
    // The presence flag goes in before the value, so a level without an origin hashes apart from
    // one that has one.
    seed = combine(seed, level.fromID ? 1 : 0);
    if (level.fromID)
        seed = combine(seed, *level.fromID);
    seed = combine(seed, level.tint ? 1 : 0);
    if (level.tint)
        seed = combine(seed, *level.tint);
    return seed;
}

Node itemAsNode(const Item& item)
{
    return Node(QStringLiteral("i:") + item.id, item.name, item.gb, item.kind, item.path, false, 1, item);
}

} // namespace nookly
