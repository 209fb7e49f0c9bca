#include "core/admin/RootExchangeFolder.h"

#include "core/system/BoundedFile.h"
#include "core/system/Paths.h"
#include "core/system/WriteAll.h"

#include <QFile>

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Side names tried before a write gives up (each is taken only if it is free).
constexpr int kSideNames = 64;

} // namespace

std::optional<HelperFolder> HelperFolder::open(const QString& path, uid_t asker, std::string* refusal)
{
    auto refuse = [&](const char* why) -> std::optional<HelperFolder> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW only guards the last component, and "link/" resolves the link first.
    if (name.isEmpty() || name.endsWith('/'))
        return refuse("the exchange folder's name is empty or ends in \"/\"");
    // The kernel resolves a link before such a component ("link/." is the folder behind it).
    if (hasDotOrEmptyComponentBytes(name.toStdString()))
        return refuse("the exchange folder's name has an empty, \".\" or \"..\" component");
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse("the exchange folder cannot be opened as a folder without following a link");
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (!known || st.st_uid != asker || (st.st_mode & 07777) != 0700) {
        ::close(fd);
        return refuse(!known ? "the exchange folder has no status"
                      : st.st_uid != asker ? "the exchange folder does not belong to the asking user"
                                           : "the exchange folder's mode is not exactly 0700");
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

std::optional<QStringList> HelperFolder::readSkip() const
{
    const BoundedFile file = readBoundedFile(fd_, "skip.txt", maxSkipBytes);
    if (file.outcome == BoundedFile::Outcome::tooLarge)
        return std::nullopt;
    QStringList skip;
    for (const QByteArray& line : file.bytes.split('\n')) {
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
