/*
 * Opens folders relative to one already open, retrying on EINTR, and lists them with DirReader.
 * openFolderPathAt descends a name at a time and closes each parent once its child is open.
 * openListedFolderAt adds a device and inode check. The two listers differ in taking a path or an
 * open descriptor.
 */
#include "core/system/Folders.h"

#include "core/system/DirReader.h"
#include "core/system/Paths.h"

#include <string_view>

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

int openOrMakeFolderAt(int at, const char* name)
{
    // Only EEXIST is let through. The open that follows refuses anything that is not a real
    // folder, so a link or a file already at the name fails there.
    if (::mkdirat(at, name, 0700) != 0 && errno != EEXIST)
        return -1;
    return openFolderAt(at, name);
}

int openFolderPathAt(int at, const QByteArray& relative)
{
    const std::string_view text(relative.constData(), std::size_t(relative.size()));
    // Refusing absolute paths, dot or empty names and NULs leaves each step a single plain name
    // that the kernel cannot resolve through anything else.
    if (!relative.isEmpty() && (relative.startsWith('/') || hasDotOrEmptyComponentBytes(text) || holdsNulBytes(text))) {
        errno = EINVAL;
        return -1;
    }
    // Starting from a new descriptor of `at` through "." means the loop only ever closes
    // descriptors it opened, never the caller's.
    int fd = openFolderAt(at, ".");
    for (qsizetype from = 0; fd >= 0 && from < relative.size();) {
        qsizetype to = relative.indexOf('/', from);
        if (to < 0)
            to = relative.size();
        const int next = openFolderAt(fd, relative.mid(from, to - from).constData());
        // errno is saved across close so that a failed open still reports its own error.
        const int error = errno;
        ::close(fd);
        errno = error;
        fd = next;
        from = to + 1;
    }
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

std::optional<QByteArrayList> listFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DirReader reader;
    reader.start(fd);
    QByteArrayList names;
    std::string_view name;
    while (reader.next(name))
        names.append(QByteArray(name.data(), qsizetype(name.size())));
    const bool complete = !reader.failed();
    ::close(fd);
    if (!complete)
        return std::nullopt;
    return names;
}

QByteArrayList namesInOpenFolder(int fd, bool* complete)
{
    QByteArrayList names;
    if (complete)
        *complete = false;
    const int own = fd < 0 ? -1 : ::openat(fd, ".", folderOpenFlags);
    if (own < 0)
        return names;
    DirReader reader;
    reader.start(own);
    std::string_view name;
    while (reader.next(name))
        names.append(QByteArray(name.data(), qsizetype(name.size())));
    if (complete)
        *complete = !reader.failed();
    ::close(own);
    return names;
}

} // namespace nookly
