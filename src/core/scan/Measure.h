#pragma once

#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"

#include <QString>
#include <QStringList>

namespace nookly {

// Measures the allocated bytes of the folder tree under `root` on its own mount
// and returns the root, everything of at least 150 MiB and the folders left
// unmeasured. The first three levels are listed on the calling thread; every
// folder at depth 3 is a work unit, up to ten of them walked at once, shared out
// to as many threads as the disk under the root keeps busy. Links are
// never followed, folders named "Vault" never entered, and nothing under a Vault
// (in any letter case) appears in the result. `strip` is removed from the front
// of every path of the result ("" removes nothing); `skip` lists folders to leave
// unmeasured (reported as blocked). Progress and cancellation go through `state`;
// once it is cancelled the call returns early with a partial result. Never throws.
RawScan measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state);

} // namespace nookly
