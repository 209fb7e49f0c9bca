#pragma once

#include "core/ScanState.h"

#include <QtGlobal>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Paths inside the scanner stay the file system's own bytes: a name that is not
// valid UTF-8 must still be measured, and only turns into text when published.
using PathBytes = std::unordered_map<std::string, qint64>;
using PathSet = std::unordered_set<std::string>;

// What one work unit hands back to the scan.
struct UnitResult {
    qint64 total = 0;       // the unit's bytes (as far as it got when cancelled)
    PathBytes published;    // its entries over the publishing threshold
    std::vector<std::string> blocked; // skipped or unreadable folders, in the order met
};

// Walks one work unit (a folder at depth 3) on its own device, counting every
// entry's allocated bytes, folders included, and reporting progress into `state`
// in batches. Stops early once `state` is cancelled.
UnitResult measureUnit(const std::string& unit, const PathSet& skip, ScanState& state);
