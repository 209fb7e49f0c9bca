#pragma once

#include "core/scan/TreeWalk.h"

#include <sys/types.h>

#include <atomic>
#include <vector>

namespace nookly {

// Empties one folder entry of the Trash, walked where the emptying took it (a
// run of its own, which nothing else touches): files as they are listed,
// folders once everything in them has been tried. A folder goes only while it
// is empty, so whatever stays inside (a Vault, another mount, a file bound
// onto its place, another account's folder, anything that failed) keeps it
// and the way to it. The user's own folders that forbid writing, listing or
// entering are opened to the user just before the walk goes in, and get their
// mode back when they stay; another account's are never changed. The entry
// itself (level 0) is left to the caller. It adds up what it removed and what
// stayed as the Trash's size counts them (Vaults and other mounts left out),
// and what lies in a folder it cannot list stays uncounted, as it is in the
// Trash's size. Once `stop` is set it stops between two files.
class FolderEmptier final : public WalkVisitor {
public:
    explicit FolderEmptier(const std::atomic<bool>* stop) : stop_(stop) {}

    qint64 removedBytes = 0;
    qint64 leftBytes = 0;
    bool stopped = false;

    WalkStep visit(const WalkEntry& e) override;

private:
    void keepMode(int level, int mode);
    void putModeBack(const WalkEntry& e);

    const std::atomic<bool>* stop_;
    // The mode each folder on the way down had before the walk opened it (-1
    // where it did not change it), by level.
    std::vector<int> modes_;
};

} // namespace nookly
