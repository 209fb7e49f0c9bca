/*
 * Fills an EntryStatus from a single statx call and decides, from that status and the walked
 * folder's mount, whether an entry lies on another mount. Fields the kernel may leave out (blocks,
 * mount id, the mount-root mark) are taken only when its masks report them, and fall back to 0 or
 * false otherwise.
 */
#include "core/system/EntryStatus.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace nookly {

bool readStatusAt(int at, const char* name, EntryStatus& out)
{
    // With an empty name, AT_EMPTY_PATH makes statx describe the descriptor `at` itself.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    struct statx sx;
    int result;
    do
        result = ::statx(at, name, flags, STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_INO | STATX_CTIME | STATX_BLOCKS
                                            | STATX_MNT_ID,
                         &sx);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return false;
    out.mode = sx.stx_mode;
    out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.ino = sx.stx_ino;
    out.links = sx.stx_nlink;
    out.owner = sx.stx_uid;
    out.changedNs = qint64(sx.stx_ctime.tv_sec) * 1000000000 + sx.stx_ctime.tv_nsec;
    out.bytes = (sx.stx_mask & STATX_BLOCKS) ? qint64(sx.stx_blocks) * 512 : 0;
    out.mountId = (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0;
    // stx_attributes_mask says whether the kernel reports the mark at all, so a clear bit is
    // trusted only when the mask holds it.
    out.mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return true;
}

bool onOtherMount(const EntryStatus& entry, const WalkedMount& walked)
{
    if (entry.mountRoot)
        return true;
    // A mount id of 0 means the kernel gave none, so the ids are compared only when both are
    // known. Otherwise the device decides: for folders always, and for files only when the ids are
    // missing.
    const bool idsKnown = entry.mountId != 0 && walked.id != 0;
    if (idsKnown && entry.mountId != walked.id)
        return true;
    return entry.dev != walked.dev && (entry.isFolder() || !idsKnown);
}

} // namespace nookly
