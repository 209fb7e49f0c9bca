/*
 * Moves through the map's stack of opened levels and the detail drawer. open decides by node type:
 * an "others" bucket or a kind group pushes a level of its own children, a folder pushes a level
 * of its folder nodes, and any other node is shown in the drawer. While the map view is shown,
 * requestOpen only posts the node as openRequest; otherwise it opens the node under the open
 * spring. goTo and back pop levels.
 */
#include "model/AppModel.h"

#include "core/classify/Kind.h"
#include "platform/state/Transaction.h"
#include "core/classify/Words.h"
#include "model/Springs.h"

#include <algorithm>

namespace nookly {

void AppModel::open(const Node& node)
{
    drawer.set(std::nullopt);
    if (node.others) {
        QList<Node> nodes = *node.others;
        // Bucket members are re-sorted largest first, and the level is always titled "Others".
        std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.gb > b.gb; });
        stack.modify([&](QList<DiskLevel>& s) {
            s.append(DiskLevel{QStringLiteral("Others"), std::move(nodes), node.id, std::nullopt});
        });
    } else if (node.group) {
        stack.modify([&](QList<DiskLevel>& s) { s.append(DiskLevel{node.name, *node.group, node.id, kindHex(node.kind)}); });
    } else if (!node.isFolder) {
        drawer.set(node);
    } else {
        QList<Node> nodes = folderNodes(node.path);
        stack.modify([&](QList<DiskLevel>& s) {
            s.append(DiskLevel{node.name, std::move(nodes), node.id, kindHex(node.kind)});
        });
    }
}

void AppModel::requestOpen(const Node& node)
{
    drawer.set(std::nullopt);
    if (view.get() == View3::map) {
        openRequest.set(node);
        return;
    }
    withAnimation(openSpring, [&] { open(node); });
}

void AppModel::inspect(const Node& node)
{
    withAnimation(inspectSpring, [&] { drawer.set(node); });
}

void AppModel::goTo(qsizetype level)
{
    const qsizetype depth = stack.get().size();
    if (level < 0 || level >= depth)
        return;
    // Choosing the level already shown pops nothing and only increments backTick.
    if (level == depth - 1) {
        backTick.modify([](qint64& tick) { ++tick; });
        return;
    }
    drawer.set(std::nullopt);
    // first(level) keeps that many levels. From a depth of 3, level 1 leaves one level open and
    // level 0 returns to the root.
    withAnimation(openSpring, [&] { stack.set(stack.peek().first(level)); });
}

void AppModel::back()
{
    drawer.set(std::nullopt);
    if (stack.get().isEmpty())
        return;
    stack.modify([](QList<DiskLevel>& s) { s.removeLast(); });
}

QString AppModel::crumb() const
{
    QString text = words().thisComputer;
    for (const DiskLevel& level : stack.get())
        text += QStringLiteral("  \u203A  ") + level.title;
    return text;
}

} // namespace nookly
