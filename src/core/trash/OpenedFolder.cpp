#include "core/trash/OpenedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

OpenedFolder::~OpenedFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void OpenedFolder::open(int at, const QByteArray& name, const EntryStatus& listed)
{
    if (!listed.isFolder())
        return;
    if ((listed.mode & S_IRWXU) == S_IRWXU || listed.owner != ::geteuid())
        return;
    fd_ = ::openat(at, name.constData(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_dev != listed.dev || st.st_ino != listed.ino
        || st.st_uid != ::geteuid())
        return;
    if (::chmod(procPath().constData(), (st.st_mode & 07777) | S_IRWXU) == 0)
        mode_ = int(st.st_mode & 07777);
}

void OpenedFolder::putModeBack()
{
    if (mode_ >= 0)
        ::chmod(procPath().constData(), mode_t(mode_));
    mode_ = -1;
}

QByteArray OpenedFolder::procPath() const
{
    return "/proc/self/fd/" + QByteArray::number(fd_);
}

} // namespace nookly
