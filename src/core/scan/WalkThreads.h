#pragma once

#include "core/system/DiskKind.h"

namespace nookly {

// How many threads walk the work units on a machine with `cores` processors,
// measuring a file system on a disk of `disk` kind. A cold scan waits on the
// disk, not on the processors, and a solid-state or network disk answers dozens
// of requests at once: many more threads than cores keep it busy, while a warm
// scan loses little to the extra threads, which mostly sleep. On a spinning disk
// parallel requests turn into seeks, so only a few walk at once. A disk of
// unknown kind is sized as a solid one: virtual and network disks are the usual
// reason a kind is unknown, and both want many requests in flight.
int walkingThreads(int cores, DiskKind disk);

// The same for the folder open as `rootFd`, on this machine.
int walkingThreadsFor(int rootFd);

} // namespace nookly
