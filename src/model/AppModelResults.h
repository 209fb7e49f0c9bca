/*
 * Adapts AppModel to the ResultsPort interface the views use; each override forwards to the model
 * or reads its state. The base is inherited virtually, so a class reaching ResultsPort through
 * several ports shares one base.
 */
#pragma once

#include "model/AppModel.h"
#include "model/ResultsPort.h"

namespace nookly {

// The shared part of the views' ports onto the application model.
class AppModelResults : public virtual ResultsPort {
public:
    explicit AppModelResults(AppModel& model) : m_(model) {}

    bool isSelected(const QString& id) const override { return m_.selection.peek().contains(id); }
    std::optional<QString> deleteBlock(const Node& node) const override { return AppModel::deleteBlock(node); }
    void toggleSelect(const Node& node) override { m_.toggleSelect(node); }
    void flash(const QString& text) override { m_.flash(text); }
    // Only records the node as pending; nothing is moved here.
    void askToDelete(const Node& node) override { m_.pendingDelete = node; }

    void open(const Node& node) override { m_.open(node); }
    void openAnimated(const Node& node, const Spring& spring) override;
    void back() override { m_.back(); }
    bool drawerShown() const override { return m_.drawer.peek().has_value(); }
    void inspect(const Node& node) override { m_.inspect(node); }
    void closeDrawer() override;

protected:
    // Held by reference, so the model must outlive the port.
    AppModel& m_;
};

} // namespace nookly
