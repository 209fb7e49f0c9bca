/*
 * A MapModel for tests that keeps its state in plain fields: root nodes, a stack of DiskLevel, a
 * size floor and a filters string. plan keeps nodes at or above the floor and sizes each one by
 * its share of the area. It gathers nodes too small to draw into a single Others node. open pushes
 * a level for an Others node, a group or a folder. back pops a level and counts every call.
 */
#pragma once

#include "results/boxmap/LevelPlan.h"
#include "results/boxmap/MapModel.h"

// A model of levels only: root nodes, a stack, a size floor, the filters part
// of the signature, and open/back the way the application's model does them.
class FakeMapModel : public nookly::MapModel {
public:
    QList<nookly::Node> root;
    QList<nookly::DiskLevel> levels;
    double minGB = 0;
    QString filters = QStringLiteral("folders|all|*");
    int backs = 0;

    QString levelSig() const override
    {
        // The signature changes with the filters text and with the stack's depth, so every push or
        // pop gives a new one.
        return filters + u'|' + QString::number(levels.size()) + QStringLiteral("|all|100");
    }
    QList<nookly::DiskLevel> stack() const override { return levels; }
    qsizetype depth() const override { return levels.size(); }
    QList<nookly::Node> levelNodes(const QList<nookly::DiskLevel>& s) const override
    {
        // An empty stack shows the root nodes; otherwise the top level's nodes are shown.
        return s.isEmpty() ? root : s.last().nodes;
    }
    QList<nookly::Node> plan(double area, const QList<nookly::DiskLevel>& s) const override
    {
        QList<nookly::Node> kept;
        double sum = 0;
        for (const nookly::Node& n : levelNodes(s))
            if (n.gb >= minGB) {
                kept.append(n);
                sum += n.gb;
            }
        // If nothing is kept, or the sizes sum to zero or less, the plan is empty. This also stops
        // c from dividing by zero.
        if (kept.isEmpty() || sum <= 0)
            return {};
        // c is area per GB. With area 100000 and a kept sum of 25, c is 4000, so a 1.05 GB node
        // reaches exactly 4200 and stays on its own. Anything smaller goes into Others.
        const double c = area / sum;
        QList<nookly::Node> large, small;
        double smallSum = 0;
        for (const nookly::Node& n : kept)
            if (c * n.gb >= 4200)
                large.append(n);
            else {
                small.append(n);
                smallSum += n.gb;
            }
        if (!small.isEmpty())
            large.append(nookly::Node(nookly::othersSlotId(s.size()), QStringLiteral("Others"),
                                      std::max(smallSum, 5880 / c), Kind::system, QString(), false,
                                      small.size(), std::nullopt, small));
        return large;
    }
    QList<nookly::Node> plan(double area) const override { return plan(area, levels); }
    void open(const nookly::Node& n) override
    {
        // Others is checked before group, and group before folder. A folder's nodes come from
        // children, so a folder id missing from children opens an empty level. Any other node
        // pushes nothing.
        if (n.others)
            levels.append({QStringLiteral("Others"), *n.others, n.id, std::nullopt});
        else if (n.group)
            levels.append({n.name, *n.group, n.id, 0xB7A5F4});
        else if (n.isFolder)
            levels.append({n.name, children.value(n.id), n.id, 0xB7A5F4});
    }
    void back() override
    {
        // backs counts every call, including one on an empty stack, which pops nothing.
        ++backs;
        if (!levels.isEmpty())
            levels.removeLast();
    }

    QHash<QString, QList<nookly::Node>> children; // folder id -> its level's nodes
};

inline nookly::Node fileNode(const QString& name, double gb, Kind kind = Kind::media)
{
    return nookly::Node(QStringLiteral("f:/") + name, name, gb, kind, QStringLiteral("/") + name);
}
inline nookly::Node folderNode(const QString& name, double gb, Kind kind = Kind::code)
{
    return nookly::Node(QStringLiteral("f:/") + name, name, gb, kind, QStringLiteral("/") + name, true, 10);
}
