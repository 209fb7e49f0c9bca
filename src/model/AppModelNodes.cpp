/*
 * Derives the folder view of a scan and keeps the caches behind it. cacheKey summarizes the
 * current scan and items, and syncNodeCache drops the node cache and the path-to-item index
 * whenever that key changes. index rebuilds the children index when the scan's root, total or data
 * generation differ from those it was built for. folderNodes caches makeFolderNodes, which turns a
 * path's children into "f:" nodes, adds an "r:" node for large enough loose files, and sorts the
 * result largest first. currentNode finds a node again in the current data by its id prefix.
 */
#include "model/AppModel.h"

#include "core/classify/Classify.h"
#include "core/system/Paths.h"

#include <algorithm>

namespace nookly {

namespace {

// 0.15 GB: a folder's loose files get a box of their own from here on.
constexpr qint64 looseFilesFloor = 161061274;

// The sort is stable, so nodes of equal size keep their incoming order.
void largestFirst(QList<Node>& nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.gb > b.gb; });
}

} // namespace

QString AppModel::cacheKey() const
{
    const std::optional<RawScan>& scan = raw.get();
    const QList<Item>& list = items.get();
    // The generation tells apart two scans that agree on everything else (a
    // re-scan with renamed folders of the same sizes).
    return (scan ? scan->root : QString()) + u'|' + QString::number(scan ? scan->total : 0) + u'|'
           + QString::number(scan ? scan->sizes.size() : 0) + u'|' + QString::number(list.size()) + u'|'
           + (list.isEmpty() ? QString() : list.first().id) + u'|' + QString::number(dataGeneration());
}

void AppModel::syncNodeCache()
{
    QString key = cacheKey();
    if (key == nodeCacheKey)
        return;
    nodeCache.clear();
    firstItemAt.clear();
    firstItemAtBuilt = false;
    nodeCacheKey = std::move(key);
}

const ChildrenIndex& AppModel::index()
{
    const std::optional<RawScan>& scan = raw.get();
    if (!scan) {
        // With no scan, one shared empty index is returned.
        static const ChildrenIndex none;
        return none;
    }
    // The index is tied to the root, total and generation it was built for; any difference
    // rebuilds it from the scan.
    const bool current = kidsFor && kidsFor->root == scan->root && kidsFor->total == scan->total
                         && kidsFor->generation == dataGeneration();
    if (!current) {
        kidsCache = ChildrenIndex::build(*scan);
        kidsFor = IndexedScan{scan->root, scan->total, dataGeneration()};
    }
    return kidsCache;
}

QStringList AppModel::kids(const QString& path)
{
    return index().kids(path);
}

qint64 AppModel::countIn(const QString& path)
{
    return index().countIn(path);
}

std::optional<Item> AppModel::itemAt(const QString& path)
{
    // Built lazily and reset by syncNodeCache. Only the first non-rest item at each path is
    // recorded, so a path listed twice maps to its earlier item.
    if (!firstItemAtBuilt) {
        const QList<Item>& list = items.get();
        firstItemAt.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            if (!list[i].rest && !firstItemAt.contains(list[i].path))
                firstItemAt.insert(list[i].path, i);
        firstItemAtBuilt = true;
    }
    const auto at = firstItemAt.constFind(path);
    if (at == firstItemAt.cend())
        return std::nullopt;
    return items.get()[*at];
}

std::optional<Node> AppModel::currentNode(const Node& node)
{
    // Item nodes ("i:" plus the item id) are found by scanning the items. Folder nodes are found
    // by rebuilding their parent's level, and "r:" nodes by rebuilding their own path's level,
    // since they carry the folder's path.
    if (node.id.startsWith(u"i:")) {
        const QString id = node.id.mid(2);
        for (const Item& item : items.peek())
            if (item.id == id)
                return itemAsNode(item);
        return std::nullopt;
    }
    QList<Node> level;
    // A path shorter than two characters is not looked up, and the result is empty.
    if (node.id.startsWith(u"f:") && node.path.size() >= 2)
        level = folderNodes(parentPath(node.path));
    else if (node.id.startsWith(u"r:"))
        level = folderNodes(node.path);
    for (const Node& n : level)
        if (n.id == node.id)
            return n;
    return std::nullopt;
}

QList<Node> AppModel::folderNodes(const QString& path)
{
    syncNodeCache();
    const QString key = QStringLiteral("f:") + path;
    if (const auto cached = nodeCache.constFind(key); cached != nodeCache.cend())
        return *cached;
    QList<Node> nodes = makeFolderNodes(path);
    nodeCache.insert(key, nodes);
    return nodes;
}

QList<Node> AppModel::makeFolderNodes(const QString& path)
{
    const std::optional<RawScan>& scan = raw.get();
    if (!scan)
        return {};
    const ChildrenIndex& tree = index();
    const QStringList& children = tree.kids(path);
    QList<Node> nodes;
    nodes.reserve(children.size() + 1);
    qint64 listed = 0;
    for (const QString& child : children) {
        // A child missing from the size map counts as 0 bytes.
        const qint64 bytes = scan->sizes.value(child, 0);
        listed += bytes;
        QString name = lastComponent(child);
        if (name.isEmpty())
            name = child;
        nodes.append(Node(QStringLiteral("f:") + child, name, double(bytes) / GiB, describe(child).kind, child,
                          tree.hasKids(child), tree.countIn(child), itemAt(child)));
    }
    // Loose bytes are the folder's own size minus its listed children. A 1.0 GB folder whose
    // children list 0.8 GB leaves about 0.2 GB, which is above the floor, so an "Other files" node
    // is added.
    const qint64 loose = scan->sizes.value(path, 0) - listed;
    if (loose >= looseFilesFloor)
        nodes.append(Node(QStringLiteral("r:") + path, QStringLiteral("Other files"), double(loose) / GiB,
                          describe(path).kind, path));
    // Children come in path order, so equal sizes stay in path order and the
    // loose files, appended last, after the children of their size.
    largestFirst(nodes);
    return nodes;
}

} // namespace nookly
