// Stub: the level plan is built in its own change.
#include "model/AppModel.h"

namespace nookly {

QList<Node> AppModel::levelNodes() { return levelNodes(stack.get()); }
QList<Node> AppModel::levelNodes(const QList<DiskLevel>& levels)
{
    return levels.isEmpty() ? rootNodes() : levels.last().nodes;
}
QList<Node> AppModel::plan(double area) { return plan(area, stack.get()); }
QList<Node> AppModel::plan(double, const QList<DiskLevel>& levels) { return levelNodes(levels); }
double AppModel::realSize(const Node& node)
{
    if (!node.others)
        return node.gb;
    double sum = 0;
    for (const Node& n : *node.others)
        sum += n.gb;
    return sum;
}

} // namespace nookly
