#pragma once

#include "core/system/DiskKind.h"

#include <functional>
#include <thread>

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

// The niceness the walking threads run at, taken on the thread that starts a
// scan: some steps below its own. A warm walk keeps every core busy, and at an
// equal priority the thread that draws the window would wait its turn among
// dozens of walkers for every frame; a step lower, the walkers still get every
// core nothing else wants, and a cold walk, which mostly waits on the disk,
// loses nothing.
int walkingNice();

// Starts a thread that lowers its own priority to `nice` (from walkingNice()
// on the starting thread: a walker that starts another passes the same value
// on, so priorities never sink further) and then runs `work`.
std::thread startWalkingThread(int nice, std::function<void()> work);

} // namespace nookly
