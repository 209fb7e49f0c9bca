#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace nookly {

// A simulated test phone as its own "device.plist" describes it.
struct SimDevice {
    QString name;    // "Test phone" when the list names none
    QString runtime; // e.g. "iOS 18.2"; empty when the list names none
    friend bool operator==(const SimDevice&, const SimDevice&) = default;
};

// Device id -> device, for the current user's simulator devices.
using SimNames = QHash<QString, SimDevice>;

// The device id (last component) when the path is a simulator device folder of any
// account: 36 upper-case hexadecimal digits and hyphens directly in that account's
// "Library/Developer/CoreSimulator/Devices".
std::optional<QString> simID(const QString& path);

// The current user's devices, read afresh: every entry of the Devices folder whose
// "device.plist" holds a dictionary. Empty when the folder cannot be listed.
SimNames simNames();

} // namespace nookly
