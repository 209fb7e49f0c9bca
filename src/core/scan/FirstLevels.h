#pragma once

#include "core/scan/MeasureUnit.h"
#include "core/scan/ScanState.h"

#include <string>
#include <vector>

namespace nookly {

// The first levels of a scan (the root and the folders at depths 1 and 2),
// listed before the work units start: what they hold themselves, and the units.
struct FirstLevels {
    struct Folder {
        std::string path;
        int depth;
    };
    std::vector<Folder> folders;    // the root, then depth-first
    std::vector<UnitPlace> units;   // folders at depth 3, in the order found
    PathBytes own;                  // bytes of the non-folder entries directly in a listed folder
    PathBytes published;
    std::vector<std::string> blocked; // in the order found
};

// Lists the first levels of `root`, open as `rootFd` (-1 when it could not be), on up to `threads` threads, each listing's
// status requests shared out in chunks of names, and each non-folder entry added
// to `state` as it is counted. The result is in the order one thread listing
// depth-first would have found it, whichever thread listed what. Folders named
// exactly "Vault", on other mounts or that hold themselves are left out; those
// in `skip` are blocked.
FirstLevels listFirstLevels(const std::string& root, int rootFd, const PathSet& skip, ScanState& state,
                            int threads);

} // namespace nookly
