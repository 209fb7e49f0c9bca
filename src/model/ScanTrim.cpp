/*
 * Keeps a scan and its items in step after a path goes to the Trash. trimScan drops the path's
 * entries and lowers its ancestors and the total by the bytes movedBytes picks. shrinkItems lowers
 * the whole-folder items that hold the path.
 */
#include "model/ScanTrim.h"

#include "core/system/Paths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nookly {

qint64 trimScan(RawScan& scan, ChildrenIndex& index, const QString& path, double gb, bool& indexStale)
{
    // Taken before the entry is removed, since the entry's own size is what it reads.
    const qint64 bytes = movedBytes(&scan, path, gb);
    const auto own = scan.sizes.constFind(path);
    if (own != scan.sizes.cend()) {
        // Every listed entry below a listed path hangs somewhere below it.
        for (const QString& gone : index.below(path))
            scan.sizes.remove(gone);
        scan.sizes.remove(path);
        index.drop(path, scan.sizes);
    } else {
        // For an unlisted path, only a pass over every entry finds those below it, and the index
        // is not updated here.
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
        // Stops after a path of one character, such as the root, has been handled.
        if (up.size() < 2)
            break;
    }
    scan.total = std::max<qint64>(0, scan.total - bytes);
    return bytes;
}

qint64 movedBytes(const RawScan* scan, const QString& path, double gb)
{
    if (scan)
        if (const auto own = scan->sizes.constFind(path); own != scan->sizes.cend())
            return *own;
    return std::isfinite(gb) ? qint64(gb * GiB) : 0;
}

bool shrinkItems(QList<Item>& items, const QString& path, qint64 bytes)
{
    bool changed = false;
    for (Item& item : items) {
        if (item.rest || !strictlyBelow(path, item.path))
            continue;
        const double left = std::max(0.0, item.gb - double(bytes) / GiB);
        if (left != item.gb) {
            item.gb = left;
            changed = true;
        }
    }
    return changed;
}

} // namespace nookly
