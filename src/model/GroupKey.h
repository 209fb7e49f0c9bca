#pragma once

#include <QString>

namespace nookly {

// The group a found folder falls into: "/" and at most its first three
// components, after a leading data-volume prefix. The model keys a scan's saved
// group totals by it and the live map lays its boxes out by it, so both sides
// must agree. Pure text work, any thread: no file-system access, no path
// cleaning.
QString groupKey(const QString& path);

} // namespace nookly
