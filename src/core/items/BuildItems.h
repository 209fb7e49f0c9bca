#pragma once

#include "core/items/Item.h"
#include "core/scan/RawScan.h"

#include <QList>

namespace nookly {

// The classified items of a scan, largest first, with `removable` decided.
// Large folders are split into their large children plus one rest item for
// what is left; self-contained folders (bundles, caches, repositories, ...)
// stay whole; repeats of one account, kind and name are numbered from 1 GB on
// and gathered into one "· more" item below it. Empty when the scan does not
// list its root. The same scan always gives the same list.
QList<Item> buildItems(const RawScan& scan);

} // namespace nookly
