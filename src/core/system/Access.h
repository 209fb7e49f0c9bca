#pragma once

#include <QStringList>

namespace nookly {

// Whether this program may read the folders the system keeps private. macOS gates
// them behind Full Disk Access, probed by listing the user's Safari folder (or,
// without one, the Mail folder); Linux has no such gate.
bool hasFullDiskAccess();

// The home folders whose reading would make the system ask the user for
// permission while that access is missing; a scan without it leaves them out.
// None on Linux.
QStringList promptFolders();

} // namespace nookly
