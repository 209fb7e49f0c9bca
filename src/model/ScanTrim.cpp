#include "model/ScanTrim.h"

#include "core/system/Paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nookly {

qint64 trimScan(RawScan& scan, ChildrenIndex& index, const QString& path, double gb, bool& indexStale)
{
    const auto own = scan.sizes.constFind(path);
    const qint64 bytes = own != scan.sizes.cend() ? *own : std::isfinite(gb) ? qint64(gb * GiB) : 0;
    if (own != scan.sizes.cend()) {
        // Every listed entry below a listed path hangs somewhere below it.
        for (const QString& gone : index.below(path))
            scan.sizes.remove(gone);
        scan.sizes.remove(path);
        index.drop(path, scan.sizes);
    } else {
        for (auto it = scan.sizes.begin(); it != scan.sizes.end();) {
            if (strictlyBelow(it.key(), path)) {
                it = scan.sizes.erase(it);
                indexStale = true;
            } else {
                ++it;
            }
        }
    }
    for (QString up = parentPath(path); !up.isEmpty(); up = parentPath(up)) {
        const auto it = scan.sizes.find(up);
        if (it != scan.sizes.end())
            *it = std::max<qint64>(0, *it - bytes);
        if (up.size() < 2)
            break;
    }
    scan.total = std::max<qint64>(0, scan.total - bytes);
    return bytes;
}

} // namespace nookly
