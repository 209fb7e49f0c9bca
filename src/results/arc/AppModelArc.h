#pragma once

#include "results/arc/ArcModel.h"
#include "model/AppModel.h"

namespace nookly {

// The arc view's port onto the application model.
class AppModelArc : public ArcModel {
public:
    explicit AppModelArc(AppModel& model) : m_(model) {}

    ArcWatch watch() const override;
    bool isSelected(const QString& id) const override { return m_.selection.peek().contains(id); }
    std::optional<QString> deleteBlock(const Node& node) const override { return AppModel::deleteBlock(node); }
    bool drawerShown() const override { return m_.drawer.peek().has_value(); }

    void open(const Node& node) override { m_.open(node); }
    void openAnimated(const Node& node) override;
    void back() override { m_.back(); }
    void inspect(const Node& node) override { m_.inspect(node); }
    void closeDrawer() override;
    void toggleSelect(const Node& node) override { m_.toggleSelect(node); }
    void flash(const QString& text) override { m_.flash(text); }
    void askToDelete(const Node& node) override { m_.pendingDelete = node; }
    void reveal(const QString& path) override { m_.reveal(path); }

private:
    AppModel& m_;
};

} // namespace nookly
