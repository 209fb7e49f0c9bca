#include "core/system/DiskKind.h"

#include "core/system/Folders.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace nookly {

namespace {

// A stacked volume no deeper than this is resolved: a loop in sysfs is not followed forever.
constexpr int kDeepestStack = 8;

std::optional<std::string> realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer))
        return std::nullopt;
    return std::string(buffer);
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

char firstChar(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "re");
    if (!f)
        return 0;
    const int c = std::fgetc(f);
    std::fclose(f);
    return c == EOF ? 0 : char(c);
}

// Virtual disks report "rotational" whatever the host's storage is: virtio-blk
// and Xen's front end never clear the flag.
bool flagIsMeaningless(const std::string& device)
{
    const std::string name = device.substr(device.rfind('/') + 1);
    return device.find("/virtio") != std::string::npos || name.rfind("xvd", 0) == 0;
}

// `device` is a resolved sysfs folder of a block device.
DiskKind kindOfDevice(const std::string& device, int depth)
{
    // A partition has no queue of its own: its whole disk holds it.
    if (exists(device + "/partition"))
        return kindOfDevice(device.substr(0, device.rfind('/')), depth);
    if (depth < kDeepestStack) {
        if (const auto below = listFolder(QByteArray::fromStdString(device + "/slaves")); below && !below->isEmpty()) {
            bool solid = false;
            for (const QByteArray& name : *below) {
                const auto lower = realPath(device + "/slaves/" + name.toStdString());
                const DiskKind kind = lower ? kindOfDevice(*lower, depth + 1) : DiskKind::unknown;
                if (kind == DiskKind::rotational)
                    return kind;
                solid = solid || kind == DiskKind::solid;
            }
            return solid ? DiskKind::solid : DiskKind::unknown;
        }
    }
    if (flagIsMeaningless(device))
        return DiskKind::unknown;
    switch (firstChar(device + "/queue/rotational")) {
    case '1':
        return DiskKind::rotational;
    case '0':
        return DiskKind::solid;
    default:
        return DiskKind::unknown;
    }
}

} // namespace

DiskKind diskKindOf(dev_t dev, const std::string& sysRoot)
{
    if (::major(dev) == 0) // anonymous: tmpfs, overlay, btrfs subvolumes, network file systems
        return DiskKind::unknown;
    const auto device =
        realPath(sysRoot + "/dev/block/" + std::to_string(::major(dev)) + ':' + std::to_string(::minor(dev)));
    return device ? kindOfDevice(*device, 0) : DiskKind::unknown;
}

} // namespace nookly
