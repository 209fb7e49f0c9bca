#include "core/admin/RootExchangeFolder.h"

#include "core/system/WriteAll.h"

#include <QFile>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// More than enough for "skip.txt"; a larger file is not ours.
constexpr qint64 kMaxSkipBytes = 64 * 1024 * 1024;
// Side names tried before a write gives up (each is taken only if it is free).
constexpr int kSideNames = 64;

} // namespace

std::optional<uid_t> askingUser()
{
    const char* text = ::getenv("PKEXEC_UID");
    if (!text)
        return ::getuid();
    unsigned long value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text || value != static_cast<unsigned long>(uid_t(value))
        || uid_t(value) == uid_t(-1))
        return std::nullopt;
    return uid_t(value);
}

std::optional<HelperFolder> HelperFolder::open(const QString& path, uid_t asker)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & 07777) != 0700 || st.st_uid != asker) {
        ::close(fd);
        return std::nullopt;
    }
    return HelperFolder(fd, st.st_uid, st.st_gid);
}

HelperFolder::HelperFolder(HelperFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , owner_(other.owner_)
    , group_(other.group_)
{
}

HelperFolder::~HelperFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QStringList HelperFolder::readSkip() const
{
    // Non-blocking, so that a pipe planted under the name cannot hold the helper.
    const int fd = ::openat(fd_, "skip.txt", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxSkipBytes) {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || text.size() + n > kMaxSkipBytes)
                break;
            text.append(buf, n);
        }
    }
    ::close(fd);
    QStringList skip;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty())
            skip.append(QString::fromUtf8(line));
    }
    return skip;
}

bool HelperFolder::has(const char* name) const
{
    struct stat st {};
    return ::fstatat(fd_, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool HelperFolder::write(const char* name, const QByteArray& bytes) const
{
    // Exclusive creation never follows a link and never opens an existing file,
    // so whatever else sits at a side name stays untouched.
    std::string side;
    int fd = -1;
    for (int i = 0; i < kSideNames && fd < 0; ++i) {
        side = std::string(".") + name + "." + std::to_string(i);
        fd = ::openat(fd_, side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // Handed over before anything is written: the file is never root's to keep.
    bool ok = (::geteuid() != 0 || ::fchown(fd, owner_, group_) == 0) && ::fchmod(fd, 0600) == 0
        && writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    // rename replaces whatever entry has the name (a link included) without following it.
    ok = ok && ::renameat(fd_, side.c_str(), fd_, name) == 0;
    if (!ok)
        ::unlinkat(fd_, side.c_str(), 0);
    return ok;
}

} // namespace nookly
