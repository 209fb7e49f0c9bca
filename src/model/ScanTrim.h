#pragma once

#include "core/RawScan.h"
#include "model/ChildrenIndex.h"

#include <QString>

namespace nookly {

// Takes a path that went to the Trash out of a scan: its entry and every entry
// below it go, every listed ancestor and the total lose its bytes (never below
// 0). Its bytes are its own entry's, else `gb` in bytes truncated. `index` is
// the index of the scan before any trimming (a superset of what is left): it
// finds the entries below a listed path without a pass over the whole table.
// Returns the bytes taken off.
qint64 trimScan(RawScan& scan, const ChildrenIndex& index, const QString& path, double gb);

} // namespace nookly
