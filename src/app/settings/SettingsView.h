#pragma once

#include "platform/state/Observation.h"
#include "style/controls/Segmented.h"

#include <QWidget>

class QPushButton;

namespace nookly {

class AccessStatus;
class AppModel;

class Switch;
class ThemeTile;

// The Settings window's content: the appearance tiles, the scan scope, the
// switch that includes the other accounts, and the Full Disk Access state.
// Every choice takes effect at once.
class SettingsView : public QWidget {
public:
    explicit SettingsView(AppModel& model, QWidget* parent = nullptr);

    // For tests.
    ThemeTile* tile(int index) const { return tiles_[index]; }
    SegmentedBase* scopeControl() const { return scope_; }
    Switch* othersSwitch() const { return others_; }
    AccessStatus* accessStatus() const { return status_; }
    QPushButton* openAccessButton() const { return openAccess_; } // none where nothing guards the folders
    QString accountLineText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    AppModel& model_;
    Observer observer_;
    ThemeTile* tiles_[3] = {};
    SegmentedBase* scope_ = nullptr;
    Switch* others_ = nullptr;
    AccessStatus* status_ = nullptr;
    QPushButton* openAccess_ = nullptr;
    class TextLine* accounts_ = nullptr;
};

} // namespace nookly
