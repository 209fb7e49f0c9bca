#pragma once

#include "core/scan/ScanState.h"
#include "core/scan/TreeWalk.h"

#include <QtGlobal>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nookly {

// Paths inside the scanner stay the file system's own bytes: a name that is not
// valid UTF-8 must still be measured, and only turns into text when published.
using PathBytes = std::unordered_map<std::string, qint64>;
using PathSet = std::unordered_set<std::string>;

// What one work unit hands back to the scan.
struct UnitResult {
    qint64 total = 0;       // the unit's bytes (as far as it got when cancelled)
    PathBytes published;    // its entries over the publishing threshold
    std::vector<std::string> blocked; // skipped or unreadable folders
};

// Adds `from` to `into`: entries and blocked folders; for a path in both, the larger bytes.
void mergeInto(PathBytes& into, std::vector<std::string>& intoBlocked, PathBytes&& from,
               std::vector<std::string>&& fromBlocked);

// A work unit as the first levels listed it: its path, and the identities of the
// folders from the measured root down to it (root first, the unit last). It is
// opened again one component at a time from the root's descriptor, each checked
// against what was listed, so a component swapped for a link or another folder
// since is never entered: the unit then counts as unreadable.
struct UnitPlace {
    std::string path;
    std::vector<FolderId> chain;
    qint64 bytes = 0; // the unit folder's own entry
};

// Measures the work units (folders at depth 3) below the root open as `rootFd`
// on `threads` threads: up to ten units at once, started in list order. Each unit's tree is walked on its own mount, every entry's
// allocated bytes counted (folders included), progress reported into `state` in
// batches, and the walk stops once `state` is cancelled. A thread with no unit
// left to start takes over folders that walks still running have listed but not
// entered, the least deep first, so that one large unit does not finish alone
// and a cold disk gets as many requests as there are threads; a unit's result
// is the same either way.
// `finished` runs once for every unit that was walked, on the thread that ended
// it, with no lock held; a unit that finds the scan cancelled before it starts
// is only counted as done.
void measureUnits(int rootFd, const std::vector<UnitPlace>& units, int threads, const PathSet& skip,
                  ScanState& state,
                  const std::function<void(const std::string& unit, UnitResult&& result)>& finished);

} // namespace nookly
