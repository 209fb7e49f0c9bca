#pragma once

#include <string>

#include <sys/types.h>

namespace nookly {

// What the block device under a file system says about seeking.
enum class DiskKind {
    solid,      // no seek cost: many requests at once are answered in parallel
    rotational, // a spinning disk: parallel requests mostly add seeks
    unknown,    // no block device (tmpfs, network, btrfs's anonymous devices), no
                // sysfs, or a device whose flag means nothing (virtio, Xen)
};

// The kind of the disk that holds the device `dev` (a file's st_dev), read from
// sysfs under `sysRoot`: /sys/dev/block/MAJ:MIN, its whole disk for a
// partition, and the disks below it for a device-mapper or md volume (rotational
// when any of them is, solid when any is and none rotational). Never throws.
DiskKind diskKindOf(dev_t dev, const std::string& sysRoot = "/sys");

} // namespace nookly
