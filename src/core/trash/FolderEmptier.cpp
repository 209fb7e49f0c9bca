#include "core/trash/FolderEmptier.h"

#include "core/system/VaultNames.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr mode_t ownFull = S_IRWXU;

} // namespace

void FolderEmptier::keepMode(int level, int mode)
{
    if (modes_.size() <= std::size_t(level))
        modes_.resize(std::size_t(level) + 1, -1);
    modes_[std::size_t(level)] = mode;
}

// A folder that stays gets the mode it had: the walk opened it only to empty it.
void FolderEmptier::putModeBack(const WalkEntry& e)
{
    if (std::size_t(e.level) >= modes_.size() || modes_[std::size_t(e.level)] < 0)
        return;
    if (e.at >= 0)
        ::fchmodat(e.at, e.name, mode_t(modes_[std::size_t(e.level)]), 0);
    modes_[std::size_t(e.level)] = -1;
}

WalkStep FolderEmptier::visit(const WalkEntry& e)
{
    if (stop_ && stop_->load(std::memory_order_relaxed)) {
        stopped = true;
        return WalkStep::stop;
    }
    if (e.level == 0)
        return WalkStep::next;
    if (e.at < 0) { // out of reach: it stays
        if (e.kind == WalkEntry::Kind::other && !e.otherMount && !isVaultName(e.name))
            leftBytes += e.bytes;
        return e.kind == WalkEntry::Kind::folder ? WalkStep::skip : WalkStep::next;
    }
    switch (e.kind) {
    case WalkEntry::Kind::folder: {
        keepMode(e.level, -1);
        // Another mount (a bind mount of any folder, even of the same disk) is
        // never entered: what it shows lies outside the Trash.
        if (isVaultName(e.name) || e.otherMount)
            return WalkStep::skip;
        if ((e.mode & ownFull) == ownFull)
            return WalkStep::next;
        // The run is the emptying's own, so the folder read here is the one
        // the walk listed; it is checked all the same, and opened by no link.
        struct stat st {};
        if (::fstatat(e.at, e.name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::geteuid() || st.st_dev != e.dev || st.st_ino != e.ino)
            return WalkStep::next;
        if (::fchmodat(e.at, e.name, (st.st_mode & 07777) | ownFull, 0) == 0)
            keepMode(e.level, int(st.st_mode & 07777));
        return WalkStep::next;
    }
    case WalkEntry::Kind::other: {
        // A file bound onto its place from outside the Trash is no part of it,
        // and the kernel refuses to remove a mount point: it stays, counted
        // neither as removed nor as left.
        if (e.otherMount)
            break;
        // One another program removed meanwhile is gone all the same.
        const bool removed = ::unlinkat(e.at, e.name, 0) == 0 || errno == ENOENT;
        if (!isVaultName(e.name))
            (removed ? removedBytes : leftBytes) += e.bytes;
        break;
    }
    case WalkEntry::Kind::folderEnd:
        if (::unlinkat(e.at, e.name, AT_REMOVEDIR) != 0 && errno != ENOENT)
            putModeBack(e);
        break;
    case WalkEntry::Kind::unreadable:
        putModeBack(e);
        break;
    default: // a cycle, a broken listing: contents unknown (uncounted), it stays
        break;
    }
    return WalkStep::next;
}

} // namespace nookly
