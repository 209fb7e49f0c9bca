#pragma once

#include "results/arc/ArcModel.h"

#include <QHash>
#include <QStringList>

namespace nookly::test {

// A small model for the arc view: a stack of node lists, a selection, Back's
// counter and a record of what the view asked.
class FakeArcModel : public ArcModel {
public:
    QList<QList<Node>> levels;          // the root first
    QHash<QString, QList<Node>> inside; // what opening a node shows
    QSet<QString> selected;
    qint64 backTick = 0;
    bool arcShown = true;
    bool drawer = false;
    QHash<QString, QString> reasons; // node id → why it may not be deleted

    QStringList opened, inspected, toggled, flashed, asked, revealed;
    int backs = 0;

    ArcWatch watch() const override
    {
        ArcWatch w;
        w.level = levels.last();
        w.depth = levels.size() - 1;
        w.title = w.depth == 0 ? QStringLiteral("Total") : QStringLiteral("Level %1").arg(w.depth);
        w.selection = selected;
        w.backTick = backTick;
        w.arcShown = arcShown;
        w.freeGB = 88;
        return w;
    }
    bool isSelected(const QString& id) const override { return selected.contains(id); }
    std::optional<QString> deleteBlock(const Node& node) const override
    {
        if (reasons.contains(node.id))
            return reasons[node.id];
        return std::nullopt;
    }
    bool drawerShown() const override { return drawer; }

    void open(const Node& node) override
    {
        opened << node.id;
        if (inside.contains(node.id))
            levels.append(inside[node.id]);
        else
            drawer = true;
    }
    void openAnimated(const Node& node, const Spring&) override { open(node); }
    void back() override
    {
        ++backs;
        if (levels.size() > 1)
            levels.removeLast();
    }
    void inspect(const Node& node) override
    {
        inspected << node.id;
        drawer = true;
    }
    void closeDrawer() override { drawer = false; }
    void toggleSelect(const Node& node) override
    {
        toggled << node.id;
        if (!selected.remove(node.id))
            selected.insert(node.id);
    }
    void flash(const QString& text) override { flashed << text; }
    void askToDelete(const Node& node) override { asked << node.id; }
    void reveal(const QString& path) override { revealed << path; }
};

} // namespace nookly::test
