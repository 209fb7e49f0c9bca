#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"
#include "style/controls/Segmented.h"

#include <QTimer>
#include <QWidget>

#include <functional>


namespace nookly {

class AccessButton;
class AccountChips;
class AppModel;
class DiskUsage;
class FreeSpaceHeadline;
class GearButton;
class LinkButton;
class ScanButton;


// The screen of the start phase: the free space in large figures, the disk
// bar, the scope with the accounts to include, and the Scan button with its
// expected duration. While shown it re-reads Full Disk Access every 2 s.
class StartView : public QWidget {
    Q_OBJECT
public:
    StartView(AppModel& model, std::function<void()> openSettings, QWidget* parent = nullptr);
    ~StartView() override;

    // For tests.
    ScanButton* scanButton() const { return scan_; }
    GearButton* settingsButton() const { return gear_; }
    SegmentedBase* scopeControl() const { return scope_; }
    AccountChips* chips() const { return chips_; }
    AccessButton* accessButton() const { return accessButton_; }
    LinkButton* lastScanLink() const { return lastScan_; }

private:
    void refresh(const Transaction& transaction);
    void showChips(bool show, const Transaction& transaction);
    void pollAccess();

    AppModel& model_;
    Observer observer_;
    GearButton* gear_ = nullptr;
    FreeSpaceHeadline* headline_ = nullptr;
    DiskUsage* disk_ = nullptr;
    SegmentedBase* scope_ = nullptr;
    AccountChips* chips_ = nullptr;
    Animated chipsShown_;
    AccessButton* accessButton_ = nullptr;
    ScanButton* scan_ = nullptr;
    QWidget* lastScanRow_ = nullptr;
    LinkButton* lastScan_ = nullptr;
    QTimer accessPoll_;
    bool first_ = true;
};

} // namespace nookly
