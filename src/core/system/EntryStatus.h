#pragma once

#include <QtGlobal>

#include <cstdint>

#include <sys/stat.h>
#include <sys/types.h>

namespace nookly {

// What a walk needs to know of one entry, and where a mount begins. A walk
// stays on one mount: it never enters a folder that is the root of another
// one, whether that holds another disk or a bind mount of the same disk, which
// has the same device as the folder it is mounted in, so the device alone
// cannot tell; nor does it count a file bound onto its place from elsewhere.
struct EntryStatus {
    mode_t mode = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    unsigned links = 0;
    uid_t owner = 0;
    // The last change of the entry itself (a write, a rename, a change of mode),
    // in nanoseconds: with the device and inode, what tells the entry a listing
    // saw from one that took its place or was given new content since.
    qint64 changedNs = 0;
    qint64 bytes = 0;          // allocated: 512-byte blocks, whatever the file system's own block size
    std::uint64_t mountId = 0; // the mount it lies on; 0 where the kernel does not say
    bool mountRoot = false;    // the kernel marks it as the root of a mount (false where it gives no such mark)

    bool isFolder() const { return S_ISDIR(mode); }
};

// Reads the status of `name` in the folder open as `at` (AT_FDCWD for a path,
// and an empty name for the folder open as `at` itself), following no link and
// setting off no automount. One request to the kernel, as a plain status read
// is, so every walk reads its entries with it and learns where mounts begin for
// nothing.
bool readStatusAt(int at, const char* name, EntryStatus& out);

// The mount a walk stays on: that of the folder it was asked to walk.
struct WalkedMount {
    dev_t dev = 0;
    std::uint64_t id = 0;
};

inline WalkedMount mountOf(const EntryStatus& folder)
{
    return {folder.dev, folder.mountId};
}

// Whether an entry met below the walked folder lies on another mount, so that
// no walk may enter or count it: the kernel's mark of a mount's root (a folder
// or a file bound onto its place), or, where the kernel gives no such mark,
// another mount id than the walked folder's. A folder on another device is on
// another mount too; a file is only where the kernel gives no mount id, since
// overlayfs gives the files of a layer on another disk that disk's device
// while they lie on the overlay's mount. Every folder a walk enters is on the
// walked mount, so the walked folder's mount stands for the parent's.
bool onOtherMount(const EntryStatus& entry, const WalkedMount& walked);

} // namespace nookly
