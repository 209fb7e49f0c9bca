#include "core/trash/TrashFolder.h"

#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/system/RealPaths.h"
#include "core/system/WriteAll.h"

#include <cerrno>
#include <ctime>
#include <initializer_list>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr int nameMax = 255;         // bytes of one file name on the file systems we write to
constexpr int infoSuffixBytes = 10;  // ".trashinfo"
constexpr int maxCandidates = 100000;

// Makes every missing folder of an absolute path, each with mode 0700.
bool makeFolders(const QByteArray& path)
{
    for (qsizetype at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/')
            continue;
        const QByteArray upTo = path.left(at);
        if (::mkdir(upTo.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Closes the descriptors that are open, keeping the errno of the failure before.
void closeAll(std::initializer_list<int> fds)
{
    const int error = errno;
    for (const int fd : fds)
        if (fd >= 0)
            ::close(fd);
    errno = error;
}

QByteArray candidate(const QByteArray& name, int attempt, const std::tm& now)
{
    if (attempt == 0)
        return fittedTrashName(name, {});
    char clock[16];
    std::strftime(clock, sizeof clock, " %H.%M.%S", &now);
    QByteArray suffix(clock);
    if (attempt > 1)
        suffix += ' ' + QByteArray::number(attempt);
    return fittedTrashName(name, suffix);
}

QByteArray lastComponentOf(const QByteArray& path)
{
    const std::string_view last = lastComponentBytes(std::string_view(path.constData(), std::size_t(path.size())));
    return QByteArray(last.data(), qsizetype(last.size()));
}

// What `path` is of the Trash at `trash`, by their texts alone.
TrashPart partByText(const QByteArray& trash, const QByteArray& path)
{
    if (trash.isEmpty() || path.isEmpty())
        return TrashPart::none;
    if (path == trash)
        return TrashPart::folder;
    if (!path.startsWith(trash + '/'))
        return TrashPart::none;
    const QByteArray inside = path.mid(trash.size() + 1);
    return inside == "info" || inside.startsWith("info/") ? TrashPart::records : TrashPart::contents;
}

} // namespace

QByteArray fittedTrashName(const QByteArray& name, const QByteArray& suffix)
{
    const qsizetype room = nameMax - infoSuffixBytes - suffix.size();
    if (name.size() <= room)
        return name + suffix;
    qsizetype cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut) + suffix;
}

TrashPart trashPartOf(const QByteArray& trash, const QByteArray& path)
{
    if (const TrashPart named = partByText(trash, path); named != TrashPart::none)
        return named;
    // A Trash that does not exist holds nothing, whatever a path's links say.
    const QByteArray realTrash = realPath(trash);
    return realTrash.isEmpty() ? TrashPart::none : partByText(realTrash, resolvedFolderOf(path));
}

QByteArray trashInfoPath(const QByteArray& path)
{
    return path.toPercentEncoding("/");
}

namespace {

// The one move behind both forms: `source` is a name in the folder open as
// `from`, or with AT_FDCWD the absolute path itself; `path` is what the info
// file records and what the Trash is told apart from.
TrashMove moveEntry(const QByteArray& trash, int from, const QByteArray& source, const QByteArray& path)
{
    struct stat st {};
    if (!path.startsWith('/') || holdsNulBytes(std::string_view(path.constData(), std::size_t(path.size()))))
        return {TrashOutcome::failed, {}};
    if (::fstatat(from, source.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? TrashOutcome::missing : TrashOutcome::failed, {}};
    if (trashPartOf(trash, path) != TrashPart::none)
        return {TrashOutcome::inTrash, {}};

    // The Trash folder may be reached through links on its way; its two halves
    // (made when missing) are opened once, without following a link, and used
    // by descriptor only: an entry moved through a link in their place would
    // land where no emptying reaches and no size counts it.
    if (!makeFolders(trash))
        return {TrashOutcome::failed, {}};
    const int trashFd = ::open(trash.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int filesFd = trashFd < 0 ? -1 : openOrMakeFolderAt(trashFd, "files");
    const int infoFd = filesFd < 0 ? -1 : openOrMakeFolderAt(trashFd, "info");
    if (infoFd < 0) {
        closeAll({trashFd, filesFd});
        return {TrashOutcome::failed, {}};
    }
    ::close(trashFd);

    const std::time_t clock = std::time(nullptr);
    std::tm now {};
    ::localtime_r(&clock, &now);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &now);
    const QByteArray record =
        "[Trash Info]\nPath=" + trashInfoPath(path) + "\nDeletionDate=" + QByteArray(date) + '\n';

    const QByteArray name = lastComponentOf(path);
    TrashMove result{TrashOutcome::failed, {}};
    for (int attempt = 0; attempt < maxCandidates; ++attempt) {
        const QByteArray entry = candidate(name, attempt, now);
        const QByteArray infoFile = entry + ".trashinfo";
        const int fd =
            ::openat(infoFd, infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        const bool written = writeAll(fd, record);
        if (::close(fd) != 0 || !written) {
            ::unlinkat(infoFd, infoFile.constData(), 0);
            break;
        }
        if (::renameat2(from, source.constData(), filesFd, entry.constData(), RENAME_NOREPLACE) == 0) {
            result = {TrashOutcome::moved, entry};
            break;
        }
        const int error = errno;
        ::unlinkat(infoFd, infoFile.constData(), 0);
        if (error == EEXIST)
            continue;
        if (error == EXDEV)
            result.outcome = TrashOutcome::crossDevice;
        else if (error == ENOENT)
            result.outcome = TrashOutcome::missing;
        break;
    }
    closeAll({filesFd, infoFd});
    return result;
}

} // namespace

TrashMove moveIntoTrash(const QByteArray& trash, const QByteArray& path)
{
    return moveEntry(trash, AT_FDCWD, path, path);
}

TrashMove moveIntoTrash(const QByteArray& trash, int folder, const QByteArray& path)
{
    // Only a single name is taken relative to the folder: one holding "/" or
    // climbing with ".." would be resolved again, links and all.
    const QByteArray name = lastComponentOf(path);
    if (folder < 0 || name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return {TrashOutcome::failed, {}};
    return moveEntry(trash, folder, name, path);
}

} // namespace nookly
