#pragma once

#include "core/RawScan.h"
#include "core/ScanState.h"

#include <QString>
#include <QStringList>

// Measures the folder tree under `root` on its own device, in work units run in
// parallel, reporting progress into `state`. `strip` is removed from the front of
// every path of the result ("" removes nothing); `skip` lists folders to leave
// unmeasured (reported as blocked).
RawScan measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state);
