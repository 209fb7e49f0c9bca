#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace nookly {

// One entry of a physical folder-tree walk. Levels count from the walked folder (0).
struct WalkEntry {
    enum class Kind {
        folder,     // a folder, before anything inside it
        folderEnd,  // a folder, after everything inside it
        unreadable, // a folder whose listing could not be opened; closes it (no folderEnd follows)
        cycle,      // a folder that is one of its own ancestors; never entered
        error,      // a folder whose listing broke off, or that could not be reached
                    // again to go on with it; its folderEnd still follows
        other,      // anything else: files, links (never followed), entries without status
    };
    Kind kind;
    int level;
    const std::string& path; // the walked folder's path, "/" and the names below it
    qint64 bytes;            // allocated bytes: st_blocks * 512, 0 without status
    dev_t dev = 0;           // a folder's device, inode and mode (type and permissions)
    ino_t ino = 0;
    mode_t mode = 0;
    // Where another mount than the walked one begins: a folder on it (never
    // entered), or a file bound onto its place from elsewhere (no part of the tree).
    bool otherMount = false;
    // The folder that holds the entry, open while the entry is reported, and the
    // entry's name in it: acting on `name` relative to `at` reaches this very
    // entry at any depth (`path` may be longer than the kernel takes). For the
    // walked folder itself `at` is AT_FDCWD and `name` its whole path; -1 when the
    // holding folder could not be reached again (see `error`).
    int at = -1;
    const char* name = "";
    // A folder's link count: 2 for one without subfolders on most file systems
    // (btrfs and very wide ext4 folders say 1, whatever they hold).
    unsigned links = 0;
};

// A folder's identity, for telling cycles apart.
using FolderId = std::pair<dev_t, ino_t>;

// Names of one long listing whose status is not read yet, offered to another
// thread: whoever takes them reads them relative to `folder` (open while the
// offer lasts; a taker keeps its own descriptor) with `walkNames`.
struct NameChunk {
    int folder;
    const std::string& path; // the folder's
    int level;               // the folder's
    std::string_view names;  // each followed by a NUL
};

// What the visitor wants next. `skip` matters only for a `folder` entry: the walk
// neither enters it nor reports its end.
enum class WalkStep { next, skip, stop };

class WalkVisitor {
public:
    virtual WalkStep visit(const WalkEntry& entry) = 0;

    // Sharing a walk with other threads. While `wantsToShare` says so, the walk
    // offers subfolders it has listed but not entered yet, the least deep first
    // (they hold the most work): a `folder` entry, with `at` and `name` to open
    // it by. One the visitor takes (`share` answers true) is never entered nor
    // reported by this walk; one it refuses is walked here as usual.
    virtual bool wantsToShare() { return false; }
    virtual bool share(const WalkEntry& /*folder*/) { return false; }
    // The same for the names of a long listing not read yet, the last ones first,
    // so that threads share the status requests of one wide folder. Names taken
    // (`shareNames` answers true) are never reported by this walk.
    virtual bool shareNames(const NameChunk& /*chunk*/) { return false; }

protected:
    ~WalkVisitor() = default;
};

// Walks the tree under `root` depth-first, reporting every entry once. Symbolic
// links are reported, never followed; a folder on another mount than `root`
// (another device, or a mount of the same one: see onOtherMount) is reported
// (folder, then folderEnd) but not entered, and a file bound onto its place is
// reported marked as such. A folder below `root` is reported before the walk
// opens it, so the visitor may act on it by `at` and `name` first. Every folder
// is opened relative to its parent's descriptor, at any depth; below the first
// levels only the folder being listed stays open and its parent is found again
// through "..", checked against the parent's device and inode, so a tree of any
// depth needs a few dozen descriptors. No sorting: within a folder the other
// entries come first, then each subfolder with everything inside it. The walk
// ends early when the visitor answers `stop`. `above` names the folders that
// hold `root` when the walk continues another one, so cycles through them show.
void walkTree(const std::string& root, WalkVisitor& visitor, const std::vector<FolderId>& above = {});

// The same walk from a folder already open as `folder` (the walk takes it over and
// closes it), whose path is `path`: work handed from one walk to another carries
// the descriptor, never a path to look up again.
void walkOpenFolder(int folder, const std::string& path, WalkVisitor& visitor,
                    const std::vector<FolderId>& above = {});

// Walks only the entries named in `names` (a chunk's) of the folder open as
// `folder` (taken over and closed), whose path is `path`, from level 1 on, as the
// folder's own walk would have: the folder itself is reported neither before nor
// after them. `above` names the folders that hold it.
void walkNames(int folder, const std::string& path, std::string_view names, WalkVisitor& visitor,
               const std::vector<FolderId>& above = {});

} // namespace nookly
