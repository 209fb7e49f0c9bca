#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace nookly {

class PrivateBus;

// The desktop portal's settings as the program reads them: the appearance
// colour scheme (0 no preference, 1 dark, 2 light), answered to "Read" and
// "ReadOne" and announced with "SettingChanged". It answers from a thread of its
// own, so a caller that blocks on the GUI thread still gets its answer.
class StandInPortal {
public:
    StandInPortal(PrivateBus& bus, unsigned scheme);
    ~StandInPortal();
    StandInPortal(const StandInPortal&) = delete;
    StandInPortal& operator=(const StandInPortal&) = delete;

    // Whether it holds the portal's name on the bus.
    bool ready() const { return ready_; }
    // The desktop switches: the new scheme is read from now on and announced.
    void switchTo(unsigned scheme);

private:
    class Settings;
    QDBusConnection bus_;
    QThread thread_;
    std::unique_ptr<Settings> settings_;
    bool ready_ = false;
};

} // namespace nookly
