#include "model/AppModel.h"

namespace nookly {

namespace {

// Square points a box needs to be drawn on its own, and what the bucket of the
// rest always gets (1.4 times that).
constexpr double boxFloor = 4200;
constexpr double bucketFloor = 5880;

} // namespace

QList<Node> AppModel::levelNodes() { return levelNodes(stack.get()); }

QList<Node> AppModel::levelNodes(const QList<DiskLevel>& levels)
{
    return levels.isEmpty() ? rootNodes() : levels.last().nodes;
}

QList<Node> AppModel::plan(double area) { return plan(area, stack.get()); }

QList<Node> AppModel::plan(double area, const QList<DiskLevel>& levels)
{
    // A view asks before its first layout with no size at all.
    if (!(area > 0))
        return {};
    const QList<Node> level = levelNodes(levels);
    const double floor = minGB();
    if (planMemo && planMemo->level.constData() == level.constData() && planMemo->level.size() == level.size()
        && planMemo->floor == floor && planMemo->area == area && planMemo->depth == levels.size())
        return planMemo->planned;
    double sum = 0;
    qsizetype kept = 0;
    for (const Node& n : level)
        if (n.gb >= floor) {
            sum += n.gb;
            ++kept;
        }
    if (kept == 0 || !(sum > 0))
        return {};

    // The scale comes from the kept nodes alone, before the bucket is raised.
    const double scale = area / sum;
    QList<Node> planned, small;
    planned.reserve(kept + 1);
    double smallGB = 0;
    for (const Node& n : level) {
        if (!(n.gb >= floor))
            continue;
        if (scale * n.gb >= boxFloor) {
            planned.append(n);
        } else {
            small.append(n);
            smallGB += n.gb;
        }
    }
    if (!small.isEmpty()) {
        const qsizetype gathered = small.size();
        planned.append(Node(QStringLiteral("others-") + QString::number(levels.size()), QStringLiteral("Others"),
                            std::max(smallGB, bucketFloor / scale), Kind::system, QString(), false, gathered,
                            std::nullopt, std::move(small)));
    }
    planMemo = PlanMemo{level, floor, area, levels.size(), planned};
    return planned;
}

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
