/*
 * Turns statvfs figures into GB of 2^30 bytes by multiplying block counts by the fragment size.
 * readDisk and usedBytes read the data volume named by the platform profile. trashDiskFree climbs
 * from the Trash path to the nearest folder that can be read.
 */
#include "core/system/DiskInfo.h"

#include "core/system/Paths.h"
#include "platform/Platform.h"

#include <QFile>

#include <optional>

#include <sys/statvfs.h>

namespace nookly {

namespace {

struct Blocks {
    double size;                   // fundamental block size
    unsigned long long count, freeCount, available;
};

std::optional<Blocks> blocksOf(const QString& path)
{
    struct statvfs st {};
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Blocks{double(st.f_frsize), st.f_blocks, st.f_bfree, st.f_bavail};
}

std::optional<Blocks> dataVolumeBlocks()
{
    return blocksOf(Platform::current().dataVolume);
}

double freeGB(const Blocks& b)
{
    // Counts f_bavail, the blocks an unprivileged user may still fill: 1,000,000 blocks of 4096
    // bytes give about 3.81 GB.
    return double(b.available) * b.size / GiB;
}

} // namespace

DiskInfo readDisk()
{
    const auto b = dataVolumeBlocks();
    if (!b)
        return DiskInfo();
    return {double(b->count) * b->size / GiB, double(b->count - b->freeCount) * b->size / GiB, freeGB(*b)};
}

qint64 usedBytes()
{
    const auto b = dataVolumeBlocks();
    if (!b)
        return 0;
    return qint64(b->count - b->freeCount) * qint64(b->size);
}

double trashDiskFree()
{
    // Each failed statvfs moves one component up. The parent of "/" is "/" again, so the loop has
    // to stop there itself.
    for (QString path = Platform::current().userTrash; !path.isEmpty(); path = parentPath(path)) {
        if (const auto b = blocksOf(path))
            return freeGB(*b);
        if (path == QStringLiteral("/"))
            break;
    }
    return 0;
}

} // namespace nookly
