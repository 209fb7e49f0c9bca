#pragma once

#include <QString>

namespace nookly {

// The live map's columns. `key` is the group a found folder falls into: "/"
// and at most the first three components, after a leading data-volume prefix.
// The model keys a scan's saved group totals by it, so both sides must agree.
struct ColumnPlan {
    // Pure text work, any thread: no file-system access, no path cleaning.
    static QString key(const QString& path);
};

} // namespace nookly
