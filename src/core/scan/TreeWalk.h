#pragma once

#include <QtGlobal>

#include <string>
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
        error,      // a folder whose listing broke off; its folderEnd still follows
        other,      // anything else: files, links (never followed), entries without status
    };
    Kind kind;
    int level;
    const std::string& path; // the walked folder's path, "/" and the names below it
    qint64 bytes;            // allocated bytes: st_blocks * 512, 0 without status
    dev_t dev = 0;           // a folder's device and inode
    ino_t ino = 0;
    bool otherDevice = false; // a folder on another device than the walked one (never entered)
};

// A folder's identity, for telling cycles apart.
using FolderId = std::pair<dev_t, ino_t>;

// What the visitor wants next. `skip` matters only for a `folder` entry: the walk
// neither enters it nor reports its end.
enum class WalkStep { next, skip, stop };

class WalkVisitor {
public:
    virtual WalkStep visit(const WalkEntry& entry) = 0;

protected:
    ~WalkVisitor() = default;
};

// Walks the tree under `root` depth-first, reporting every entry once. Symbolic
// links are reported, never followed; a folder on another device than `root` is
// reported (folder, then folderEnd) but not entered. No sorting: within a folder
// the other entries come first, then each subfolder with everything inside it.
// The walk ends early when the visitor answers `stop`. `above` names the folders
// that hold `root` when the walk continues another one, so cycles through them show.
void walkTree(const std::string& root, WalkVisitor& visitor, const std::vector<FolderId>& above = {});

} // namespace nookly
