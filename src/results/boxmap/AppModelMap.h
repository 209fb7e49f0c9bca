/*
 * Adapts AppModel to the MapModel interface the box map uses, with AppModelResults holding the
 * model reference `m_`. Most reads forward to the model through peek(), so calling them registers
 * no dependency. The one-argument plan lays out the current stack.
 */
#pragma once

#include "model/AppModel.h"
#include "model/AppModelResults.h"
#include "results/boxmap/MapModel.h"

namespace nookly {

// The box map's port onto the application model.
class AppModelMap final : public MapModel, public AppModelResults {
public:
    explicit AppModelMap(AppModel& model) : AppModelResults(model) {}

    QString levelSig() const override;
    QList<DiskLevel> stack() const override { return m_.stack.peek(); }
    qsizetype depth() const override { return m_.stack.peek().size(); }
    QList<Node> levelNodes(const QList<DiskLevel>& stack) const override { return m_.levelNodes(stack); }
    QList<Node> plan(double area, const QList<DiskLevel>& stack) const override { return m_.plan(area, stack); }
    QList<Node> plan(double area) const override { return m_.plan(area, m_.stack.peek()); }
    QList<Node> folderNodes(const QString& path) const override { return m_.folderNodes(path); }

    void showInDrawer(const Node& node) override;

    MapWatch watch() const override;
    std::optional<Node> takeOpenRequest() override;
};

} // namespace nookly
