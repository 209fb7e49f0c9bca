#pragma once

#include "platform/state/Observation.h"
#include "style/controls/Segmented.h"
#include "style/controls/SizeSlider.h"

#include <QWidget>

#include <optional>

namespace nookly {

class AppModel;
class BackButton;
class Breadcrumbs;
class InkText;
class MenuButton;

// The results toolbar above the box map and the arc view. Top row: the
// Folders/Files switch, the kinds menu, the safety and account menu, the count
// of what the level shows above the size floor, and the size slider. Second
// row, while a level is open: Back and the breadcrumbs; it keeps its height
// when empty, so opening a level never moves the toolbar. Everything shown is
// read from the model and every action is a call or a store on it.
class Controls : public QWidget {
    Q_OBJECT
public:
    explicit Controls(AppModel& model, QWidget* parent = nullptr);

    SegmentedBase* browseSwitch() const { return browse_; }
    MenuButton* kindsMenu() const { return kinds_; }
    MenuButton* filterMenu() const { return filter_; }
    SizeSlider* sizeSlider() const { return slider_; }
    BackButton* backButton() const { return back_; }
    Breadcrumbs* breadcrumbs() const { return crumbs_; }
    QString countText() const;
    // Back's tooltip as the user reads it ("Back to <parent level>").
    const QString& backTip() const { return backTip_; }

private:
    void refresh();

    AppModel& m_;
    SegmentedBase* browse_;
    MenuButton* kinds_;
    MenuButton* filter_;
    InkText* count_;
    SizeSlider* slider_;
    BackButton* back_;
    Breadcrumbs* crumbs_;
    QWidget* crumbsHolder_;
    QString backTip_;
    std::optional<qsizetype> levels_; // as last shown
    Observer observer_;
};

} // namespace nookly
