/*
 * Reads a file through one descriptor, so every check and the read concern the same file: open
 * without a link or blocking, fstat for a regular file within the limit, then read in 64 KiB
 * chunks. The bytes are handed over only when the outcome stays read.
 */
#include "core/system/BoundedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

BoundedFile readBoundedFile(int at, const char* name, qint64 maxBytes)
{
    BoundedFile file;
    int fd;
    do
        fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return file;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.outcome = BoundedFile::Outcome::notRegular;
        return file;
    }
    // The size at open is checked first, so an oversized file is refused without reading any of
    // it; growth after that is caught in the loop.
    if (st.st_size > maxBytes) {
        ::close(fd);
        file.outcome = BoundedFile::Outcome::tooLarge;
        return file;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buf[65536];
    file.outcome = BoundedFile::Outcome::read;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            file.outcome = BoundedFile::Outcome::failed;
        if (n <= 0)
            break;
        // The check comes before appending, so no more than maxBytes are ever kept: with a limit
        // of 100 and 80 bytes held, a 30-byte chunk ends as tooLarge.
        if (bytes.size() + n > maxBytes) {
            file.outcome = BoundedFile::Outcome::tooLarge;
            break;
        }
        bytes.append(buf, n);
    }
    ::close(fd);
    if (file.outcome == BoundedFile::Outcome::read)
        file.bytes = std::move(bytes);
    return file;
}

} // namespace nookly
