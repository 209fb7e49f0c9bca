#include "core/system/ThreadPriority.h"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <unistd.h>

namespace nookly {

int threadNice()
{
    // -1 is a niceness as well as the failure value: only errno tells them apart.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    return errno == 0 ? nice : 0;
}

bool lowerThreadPriority(int nice)
{
    nice = std::min(nice, lowestPriorityNice);
    if (threadNice() >= nice)
        return true;
    return ::setpriority(PRIO_PROCESS, id_t(::gettid()), nice) == 0;
}

} // namespace nookly
