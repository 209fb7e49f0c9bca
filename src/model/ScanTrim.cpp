#include "model/ScanTrim.h"

#include "core/Paths.h"

#include <algorithm>
#include <vector>

namespace nookly {

namespace {

bool inside(const QString& path, const QString& folder)
{
    return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
}

void dropBelow(RawScan& scan, const ChildrenIndex& index, const QString& path)
{
    std::vector<const QString*> todo{&path};
    while (!todo.empty()) {
        const QString* at = todo.back();
        todo.pop_back();
        for (const QString& kid : index.kids(*at)) {
            scan.sizes.remove(kid);
            todo.push_back(&kid);
        }
    }
}

} // namespace

qint64 trimScan(RawScan& scan, const ChildrenIndex& index, const QString& path, double gb)
{
    const auto own = scan.sizes.constFind(path);
    const qint64 bytes = own != scan.sizes.cend() ? *own : qint64(gb * 1073741824.0);
    if (own != scan.sizes.cend() || index.hasKids(path)) {
        // Every listed entry below a listed path hangs somewhere below it.
        scan.sizes.remove(path);
        dropBelow(scan, index, path);
    } else {
        for (auto it = scan.sizes.begin(); it != scan.sizes.end();)
            it = inside(it.key(), path) ? scan.sizes.erase(it) : std::next(it);
    }
    for (QString up = parent(path); !up.isEmpty(); up = parent(up)) {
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
