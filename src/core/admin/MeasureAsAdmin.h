#pragma once

#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"
#include "platform/PkexecArguments.h"
#include "platform/ChildProcess.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace nookly {

// How the administrator scan reaches its helper. The defaults are the real road;
// tests replace the starter to run the helper without a password prompt.
struct HelperRoad {
    // Starts the helper's command line (executable, "--helper", root, exchange folder).
    std::function<ChildProcess(const QStringList& command)> start = startAsAdmin;
    QString executable; // empty: this program's own executable
    QString tempFolder; // where the exchange folder is made; empty: the platform's private one
};

// Measures `root` in the helper process, started with administrator rights, and
// blocks until it has ended. Meanwhile its progress is copied into `state` every
// 0.3 s, and a cancelled `state` is passed on to it. The exchange folder is gone
// again on every way out.
// Throws ScanFailure only: `cancelled` for a dismissed prompt, `failed` for a
// helper that stopped or returned nothing, `stepFailed` when the exchange folder
// cannot be made, the skip list written or the helper started, or the result
// does not decode (the decoding error is its message, unchanged).
RawScan measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state,
                       const HelperRoad& road = {});

} // namespace nookly
