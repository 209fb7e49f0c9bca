#pragma once

#include "core/scan/ScanState.h"

#include <QByteArray>

#include <optional>

namespace nookly {

// The helper's "progress.json": one compact object with "bytes", "files",
// "current", "done" and "units" from a snapshot of its scan state.
QByteArray progressJson(const ScanState::Snapshot& progress);

// Reads "progress.json" as the application polls it. A document that is not a
// JSON object gives nothing (the state then stays as it is). Inside an object a
// member that is absent or of the wrong type reads as 0 (or ""); "bytes" takes
// any number, cut to a whole one, the counts take whole numbers only; a number
// outside the signed 64-bit range reads as 0.
std::optional<ScanState::Snapshot> progressFromJson(const QByteArray& json);

} // namespace nookly
