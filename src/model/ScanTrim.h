#pragma once

#include "core/scan/RawScan.h"
#include "core/scan/ChildrenIndex.h"

#include <QString>

namespace nookly {

// Takes a path that went to the Trash out of a scan: its entry and every entry
// below it go, every listed ancestor and the total lose its bytes (never below
// 0). Its bytes are its own entry's, else `gb` in bytes truncated. `index`, the
// scan's children index, finds the entries below a listed path without a pass
// over the whole table and is brought up to date with the scan, so a large scan
// need not be indexed again; `indexStale` is set when it could not be (a path
// the scan does not list). Returns the bytes taken off.
qint64 trimScan(RawScan& scan, ChildrenIndex& index, const QString& path, double gb, bool& indexStale);

} // namespace nookly
