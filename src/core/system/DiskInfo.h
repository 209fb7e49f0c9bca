#pragma once

#include <QtGlobal>

namespace nookly {

// Size and fill of the data volume, in GB of 2^30 bytes. `used` + `free` may be
// less than `total`: blocks reserved for the system count as neither.
struct DiskInfo {
    double total = 0; // size of the data volume
    double used = 0;  // every block that is not free
    double free = 0;  // blocks an ordinary user may still fill

    friend bool operator==(const DiskInfo&, const DiskInfo&) = default;
};

// The data volume as it is now; all 0 when its statistics cannot be read.
DiskInfo readDisk();
// Used bytes of the data volume; 0 when its statistics cannot be read.
qint64 usedBytes();
// Free GB (as DiskInfo::free) of the file system that holds the user's Trash,
// which is what an emptying gives back: the data volume on most systems, but
// a home of its own (a per-user dataset, an encrypted home) is another one. A
// Trash not made yet is on the disk of its nearest folder that is. 0 when
// nothing of its path can be read.
double trashDiskFree();

} // namespace nookly
