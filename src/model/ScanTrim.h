#pragma once

#include "core/items/Item.h"
#include "core/scan/RawScan.h"
#include "core/scan/ChildrenIndex.h"

#include <QList>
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

// The bytes a path that went to the Trash takes off: its own entry's in `scan`
// when there is a scan listing it, else `gb` in bytes truncated.
qint64 movedBytes(const RawScan* scan, const QString& path, double gb);

// Lowers every item that stands for a whole folder holding `path` by `bytes`
// (never below 0). Rest and gathered items stay: which of their parts held the
// path is not known from the items. Returns whether an item changed.
bool shrinkItems(QList<Item>& items, const QString& path, qint64 bytes);

} // namespace nookly
