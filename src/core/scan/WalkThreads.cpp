#include "core/scan/WalkThreads.h"

#include "core/system/ThreadPriority.h"

#include <algorithm>
#include <thread>

#include <sched.h>
#include <sys/stat.h>

namespace nookly {

namespace {

constexpr int kThreadsPerCore = 8;
constexpr int kFewestThreads = 16;
// Beyond this a cold walk gains nothing measurable, and each thread keeps a
// listing buffer of its own.
constexpr int kMostThreads = 64;
constexpr int kMostOnSpinningDisk = 4;
// How many steps of niceness the walkers run below the thread that starts them.
// Six is enough for the window to draw every frame while a warm walk takes all
// cores; ten made the frames only a little steadier and a warm scan several per
// cent slower.
constexpr int kWalkingNiceBelow = 6;

// The processors this process may run on (a cpuset or affinity mask may allow fewer than the machine has).
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

} // namespace

int walkingThreads(int cores, DiskKind disk)
{
    cores = std::max(cores, 1);
    if (disk == DiskKind::rotational)
        return std::clamp(cores, 2, kMostOnSpinningDisk);
    return std::clamp(cores * kThreadsPerCore, kFewestThreads, kMostThreads);
}

int walkingThreadsFor(int rootFd)
{
    struct stat st {};
    const DiskKind disk = rootFd >= 0 && ::fstat(rootFd, &st) == 0 ? diskKindOf(st.st_dev) : DiskKind::unknown;
    return walkingThreads(usableCores(), disk);
}

int walkingNice()
{
    return std::min(threadNice() + kWalkingNiceBelow, lowestPriorityNice);
}

std::thread startWalkingThread(int nice, std::function<void()> work)
{
    return std::thread([nice, work = std::move(work)] {
        // A thread left at the starter's priority still walks: only the window is slower.
        lowerThreadPriority(nice);
        work();
    });
}

} // namespace nookly
