#include "core/trash/EmptyingRun.h"

#include "core/system/Folders.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// The folder open as `fd` (opened without following a link) when it is the
// user's own, as the emptying may act in; never another account's. -1 else.
int ownOnly(int fd)
{
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openOwnFolderAt(int at, const char* name)
{
    return ownOnly(openFolderAt(at, name));
}

int openOrMakeOwnFolderAt(int at, const char* name)
{
    return ownOnly(openOrMakeFolderAt(at, name));
}

QByteArray pathOf(int fd)
{
    char buffer[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, qsizetype(n)) : QByteArray();
}

} // namespace

int openEmptyingFolder(int trash, bool make)
{
    return make ? openOrMakeOwnFolderAt(trash, emptyingFolderName) : openOwnFolderAt(trash, emptyingFolderName);
}

bool holdForEmptying(int trash, const std::atomic<bool>* stop)
{
    // Polled, not waited for in the kernel, so that a quit ends the wait at once.
    constexpr auto pause = std::chrono::milliseconds(20);
    for (;;) {
        if (::flock(trash, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (stop && stop->load(std::memory_order_relaxed))
            return false;
        std::this_thread::sleep_for(pause);
    }
}

QByteArrayList runsIn(int folder)
{
    return namesInOpenFolder(folder);
}

EmptyingRun::~EmptyingRun()
{
    close();
}

EmptyingRun::EmptyingRun(EmptyingRun&& other) noexcept
{
    *this = std::move(other);
}

EmptyingRun& EmptyingRun::operator=(EmptyingRun&& other) noexcept
{
    if (this != &other) {
        close();
        folder_ = std::exchange(other.folder_, -1);
        run_ = std::exchange(other.run_, -1);
        files_ = std::exchange(other.files_, -1);
        info_ = std::exchange(other.info_, -1);
        name_ = std::move(other.name_);
        path_ = std::move(other.path_);
    }
    return *this;
}

void EmptyingRun::close()
{
    for (int* fd : {&files_, &info_, &run_, &folder_})
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
}

EmptyingRun EmptyingRun::begin(int folder)
{
    static std::atomic<int> counter{0};
    // A name taken already (a run of a process that had this number once, or
    // one another emptying took over before this one locked it) gives way to
    // the next.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++);
        if (::mkdirat(folder, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        EmptyingRun run = takeOver(folder, name);
        if (run.valid())
            return run;
    }
    return {};
}

EmptyingRun EmptyingRun::takeOver(int folder, const QByteArray& name)
{
    EmptyingRun run;
    run.folder_ = ::dup(folder);
    run.run_ = openOwnFolderAt(folder, name.constData());
    if (run.folder_ < 0 || run.run_ < 0 || ::flock(run.run_, LOCK_EX | LOCK_NB) != 0)
        return {};
    // Locked, but perhaps only after the emptying that held it finished it.
    struct stat st {};
    if (::fstat(run.run_, &st) != 0 || st.st_nlink == 0)
        return {};
    run.files_ = openOrMakeOwnFolderAt(run.run_, "files");
    run.info_ = openOrMakeOwnFolderAt(run.run_, "info");
    run.name_ = name;
    run.path_ = pathOf(run.files_);
    if (!run.valid())
        return {};
    return run;
}

void EmptyingRun::finish()
{
    if (run_ < 0)
        return;
    // Removed while still locked, so no other emptying takes over a run on its way out.
    ::unlinkat(run_, "files", AT_REMOVEDIR);
    ::unlinkat(run_, "info", AT_REMOVEDIR);
    ::unlinkat(folder_, name_.constData(), AT_REMOVEDIR);
    close();
}

} // namespace nookly
