#pragma once

#include "model/AppModel.h"
#include "platform/state/Observation.h"
#include "style/controls/Segmented.h"

#include <QWidget>

#include <functional>

namespace nookly {

class GearButton;
class LogoShape;
class TextButton;

// The view switch of the results: "Map", "3D", "List", over a binding to the
// model's view; a click stores the new view at once.
class ViewSwitch : public Segmented<AppModel::View3> {
public:
    ViewSwitch(Binding<AppModel::View3> value, QWidget* parent = nullptr);
};

// The results screen's top bar, 56 pt high: the small brand mark at the leading
// inset (the desktop draws the window's buttons in its own title bar, so no room
// is kept for them), the view switch centred, and at the trailing end "Empty
// Trash" (only while the Trash holds more than 0.01 GB), "Scan again" and the
// Settings button. It draws no background of its own.
class TopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    TopBar(AppModel& model, std::function<void()> openSettings, QWidget* parent = nullptr);

    ViewSwitch* viewSwitch() const { return switch_; }
    TextButton* emptyTrashButton() const { return empty_; }
    TextButton* scanAgainButton() const { return again_; }
    GearButton* settingsButton() const { return gear_; }
    LogoShape* logo() const { return logo_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeSwitch();

    AppModel& m_;
    LogoShape* logo_;
    ViewSwitch* switch_;
    TextButton* empty_;
    TextButton* again_;
    GearButton* gear_;
    Observer observer_;
};

} // namespace nookly
