#include "core/system/Folders.h"

#include <cerrno>

#include <unistd.h>

namespace nookly {

int openFolderAt(int at, const char* name)
{
    int fd;
    do
        fd = ::openat(at, name, folderOpenFlags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openListedFolderAt(int at, const char* name, dev_t dev, ino_t ino)
{
    const int fd = openFolderAt(at, name);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != dev || st.st_ino != ino) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

} // namespace nookly
