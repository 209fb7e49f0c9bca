/*
 * Builds the top-level nodes the map shows and keeps the filter state that shapes them. rootNodes
 * shows the scanned folder tree only when browsing by folders with no kind filter and safety at
 * "all", narrowed by the owner filter. In every other case it uses itemNodes, which filters the
 * item list and groups it by kind. Node lists are cached in nodeCache and stats are cached under
 * cacheKey, so both are rebuilt only when the scan data changes. Each filter setter first leaves
 * opened levels and the drawer.
 */
#include "model/AppModel.h"

#include "core/classify/Kind.h"
#include "core/items/SizeFloor.h"
#include "core/system/Paths.h"
#include "model/ItemFilters.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>

namespace nookly {

QList<Node> AppModel::rootNodes()
{
    // Any kind filter, or a safety value other than "all", drops to the item list at the end.
    const bool folders = browse.get() == u"folders" && !kinds.get() && safety.get() == u"all";
    if (folders) {
        const std::optional<RawScan>& scan = raw.get();
        // Without a scan the tree starts at "/".
        QList<Node> top = folderNodes(scan ? scan->root : QStringLiteral("/"));
        const std::optional<QString>& who = owner.get();
        if (!who)
            return top;
        const QString& accounts = Platform::current().accounts;
        if (*who == u"shared") {
            // The "shared" owner hides the accounts folder itself and everything below it, and
            // keeps the rest of the top level.
            top.removeIf([&](const Node& n) { return n.path == accounts || strictlyBelow(n.path, accounts); });
            return top;
        }
        const QString home = accounts + u'/' + *who;
        // A scan rooted at this account's home already has that home's folders at its top level.
        if (scan && scan->root == home)
            return top;
        QList<Node> own = folderNodes(home);
        // If the home has no children in the scan, the owner filter falls through to the filtered
        // item list.
        if (!own.isEmpty())
            return own;
    }
    return itemNodes();
}

QList<Node> AppModel::itemNodes()
{
    // The key covers only the filters. syncNodeCache first clears every entry made before cacheKey
    // changed, so a hit matches the current scan and items.
    const QString key = filterSignature(kinds.get(), safety.get(), owner.get());
    syncNodeCache();
    if (const auto cached = nodeCache.constFind(key); cached != nodeCache.cend())
        return *cached;

    std::array<QList<Node>, allKinds.size()> byKind;
    QList<Node> nodes;
    for (const Item& item : items.get()) {
        if (!passesFilters(item, kinds.peek(), safety.peek(), owner.peek()))
            continue;
        nodes.append(itemAsNode(item));
        // The same node also goes into its kind's bucket, used for grouping below.
        byKind[size_t(item.kind)].append(nodes.last());
    }
    const auto shown = std::count_if(byKind.begin(), byKind.end(), [](const QList<Node>& l) { return !l.isEmpty(); });
    // With a single kind, the flat list is returned in item order. With two or more, each kind
    // becomes one "g:" group node whose size is its members' total and whose members are sorted
    // largest first.
    if (shown >= 2) {
        const auto largest = [](const Node& a, const Node& b) { return a.gb > b.gb; };
        nodes.clear();
        for (Kind k : allKinds) {
            QList<Node>& members = byKind[size_t(k)];
            if (members.isEmpty())
                continue;
            std::stable_sort(members.begin(), members.end(), largest);
            double sum = 0;
            for (const Node& m : members)
                sum += m.gb;
            nodes.append(Node(QStringLiteral("g:") + kindId(k), label(k), sum, k, QString(), false, members.size(),
                              std::nullopt, std::nullopt, members));
        }
        // Groups of equal size stay in kind order.
        std::stable_sort(nodes.begin(), nodes.end(), largest);
    }
    nodeCache.insert(key, nodes);
    return nodes;
}

const AppModel::Stats& AppModel::st()
{
    QString key = cacheKey();
    // Recomputed only when cacheKey changes. The filters are not part of that key, so these totals
    // cover all items.
    if (key != statsKey) {
        stats = computeStats(items.get());
        statsKey = std::move(key);
    }
    return stats;
}

QList<std::pair<Kind, double>> AppModel::kindTotals() { return st().kinds; }
QList<std::pair<QString, double>> AppModel::owners() { return st().owners; }

double AppModel::safetyTotal(const QString& value)
{
    const std::optional<QString>& who = owner.get();
    // Totals are keyed as value|owner, with "*" when no owner is chosen. A missing key reads as 0.
    return st().safety.value(value + u'|' + (who ? *who : QStringLiteral("*")), 0);
}

void AppModel::leaveLevels()
{
    stack.set({});
    drawer.set(std::nullopt);
}

void AppModel::setSafety(const QString& value)
{
    leaveLevels();
    // Folder browsing requires safety at "all", so any other value moves the view to files.
    if (value != u"all")
        browse.set(QStringLiteral("files"));
    safety.set(value);
}

void AppModel::setOwner(const std::optional<QString>& value)
{
    leaveLevels();
    owner.set(value);
}

void AppModel::setKinds(const std::optional<QSet<Kind>>& value)
{
    leaveLevels();
    if (value)
        browse.set(QStringLiteral("files"));
    kinds.set(value);
}

void AppModel::toggleKind(Kind kind)
{
    // The next set is worked out from the current kinds and their totals before the levels are
    // left.
    const std::optional<QSet<Kind>> next = toggledKinds(kinds.get(), kind, kindTotals());
    leaveLevels();
    if (next)
        browse.set(QStringLiteral("files"));
    kinds.set(next);
}

QList<Item> AppModel::safeItems() const
{
    QList<Item> safe;
    // Only items advised safe that are also removable count.
    for (const Item& item : items.get())
        if (item.advice == Advice::safe && item.removable)
            safe.append(item);
    return safe;
}

double AppModel::minGB() const
{
    return floorGB(slider.get());
}

void AppModel::clearFilters()
{
    kinds.set(std::nullopt);
    safety.set(QStringLiteral("all"));
    owner.set(std::nullopt);
}

bool AppModel::filtered() const
{
    // These are the same three conditions that clearFilters resets.
    return kinds.get().has_value() || safety.get() != u"all" || owner.get().has_value();
}

} // namespace nookly
