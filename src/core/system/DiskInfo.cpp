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

std::optional<Blocks> dataVolumeBlocks()
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(Platform::current().dataVolume).constData(), &st) != 0)
        return std::nullopt;
    return Blocks{double(st.f_frsize), st.f_blocks, st.f_bfree, st.f_bavail};
}

} // namespace

DiskInfo readDisk()
{
    const auto b = dataVolumeBlocks();
    if (!b)
        return DiskInfo();
    return {double(b->count) * b->size / GiB, double(b->count - b->freeCount) * b->size / GiB,
            double(b->available) * b->size / GiB};
}

qint64 usedBytes()
{
    const auto b = dataVolumeBlocks();
    if (!b)
        return 0;
    return qint64(b->count - b->freeCount) * qint64(b->size);
}

} // namespace nookly
