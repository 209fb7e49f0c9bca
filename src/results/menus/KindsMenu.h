#pragma once

#include "platform/state/Observation.h"
#include "results/menus/FaceViews.h"
#include "style/controls/DropPanel.h"

#include <vector>

namespace nookly {

class AppModel;
class PickRow;

// The kinds menu: one row per kind present in the results, with its total,
// then "Show all" and "Hide all". Rows toggle the model's kind filter and the
// menu stays open; rows and dots follow the filter in place.
class KindsMenu : public DropPanel {
    Q_OBJECT
public:
    explicit KindsMenu(AppModel& model, QWidget* parent = nullptr);

    const std::vector<PickRow*>& rows() const { return rows_; }
    QWidget* showAll() const { return showAll_; }
    QWidget* hideAll() const { return hideAll_; }

private:
    void refresh(const Transaction& transaction);

    AppModel& m_;
    QWidget* rowsHolder_;
    std::vector<PickRow*> rows_;
    std::vector<Kind> rowKinds_;
    QWidget* showAll_;
    QWidget* hideAll_;
    Observer observer_;
};

// The kinds menu's face, following the model's filter.
class KindsFace : public KindsFaceView {
    Q_OBJECT
public:
    explicit KindsFace(AppModel& model, QWidget* parent = nullptr);

private:
    void refresh();
    AppModel& m_;
    Observer observer_;
};

} // namespace nookly
