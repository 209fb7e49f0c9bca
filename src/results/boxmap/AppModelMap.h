#pragma once

#include "model/AppModel.h"
#include "results/boxmap/MapModel.h"

namespace nookly {

// The box map's port onto the application model.
class AppModelMap final : public MapModel {
public:
    explicit AppModelMap(AppModel& model) : m_(model) {}

    QString levelSig() const override;
    QList<DiskLevel> stack() const override { return m_.stack.peek(); }
    qsizetype depth() const override { return m_.stack.peek().size(); }
    QList<Node> levelNodes(const QList<DiskLevel>& stack) const override { return m_.levelNodes(stack); }
    QList<Node> plan(double area, const QList<DiskLevel>& stack) const override { return m_.plan(area, stack); }
    QList<Node> plan(double area) const override { return m_.plan(area, m_.stack.peek()); }
    QList<Node> folderNodes(const QString& path) const override { return m_.folderNodes(path); }
    void open(const Node& node) override { m_.open(node); }
    void back() override { m_.back(); }

    bool isSelected(const QString& id) const override { return m_.selection.peek().contains(id); }
    std::optional<QString> deleteBlock(const Node& node) const override { return AppModel::deleteBlock(node); }
    void toggleSelect(const Node& node) override { m_.toggleSelect(node); }
    void flash(const QString& text) override { m_.flash(text); }
    void askToDelete(const Node& node) override { m_.pendingDelete = node; }

    bool drawerShown() const override { return m_.drawer.peek().has_value(); }
    void inspect(const Node& node) override { m_.inspect(node); }
    void showInDrawer(const Node& node) override;
    void closeDrawer() override;
    void openAnimated(const Node& node, double response) override;

    MapWatch watch() const override;
    std::optional<Node> takeOpenRequest() override;

private:
    AppModel& m_;
};

} // namespace nookly
