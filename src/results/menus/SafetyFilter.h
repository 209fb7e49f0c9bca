#pragma once

#include "platform/state/Observation.h"
#include "results/menus/FaceViews.h"
#include "style/controls/DropPanel.h"

#include <vector>

namespace nookly {

class AppModel;
class PickRow;

// The safety and account menu: "Show" with the four safety choices and their
// totals under the current owner filter, then, when the results hold two
// accounts or more, "Account" with "All accounts" and one row per account. The
// accounts-only form (the list view's) holds only the account section.
class SafetyFilter : public DropPanel {
    Q_OBJECT
public:
    explicit SafetyFilter(AppModel& model, bool accountsOnly = false, QWidget* parent = nullptr);

    // An account's display text ("Shared & system", "<name> (you)", the name).
    static QString account(const QString& name);

    const std::vector<PickRow*>& safetyRows() const { return safetyRows_; }
    // "All accounts" first, then one per account; empty without the section.
    const std::vector<PickRow*>& accountRows() const { return accountRows_; }

private:
    void refresh(const Transaction& transaction);

    AppModel& m_;
    bool accountsOnly_;
    std::vector<PickRow*> safetyRows_;
    QWidget* accounts_;
    std::vector<PickRow*> accountRows_;
    QStringList accountNames_;
    Observer observer_;
};

// The safety and account menu's face, following the model's filters.
class FilterLabel : public FilterFaceView {
    Q_OBJECT
public:
    explicit FilterLabel(AppModel& model, bool accountsOnly = false, QWidget* parent = nullptr);

private:
    void refresh();
    AppModel& m_;
    bool accountsOnly_;
    Observer observer_;
};

} // namespace nookly
