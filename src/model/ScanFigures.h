#pragma once

#include "core/scan/RawScan.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace nookly {

// A stored byte figure as a count: toward zero, NaN as 0, beyond the 64-bit
// range held at its ends (a hand-edited settings file may say anything).
qint64 clampBytes(double value);

// The stored group totals: entries that are no number or not above 0 are
// dropped, and a map whose total is not above 0 counts as empty.
QMap<QString, qint64> readGroups(const QVariant& stored);

// The running scan's path as the scanning screen shows it: a leading `strip`
// (the data volume's prefix, when the profile has one) removed, then a leading
// `home` shown as "~" when a whole component follows it or nothing does.
QString shortPath(const QString& path, const QString& strip, const QString& home);

// Writes the scan's JSON in one piece: the old file stays whole until the new
// one is complete. False when anything failed.
bool saveScan(const QString& file, const RawScan& scan);
// The saved scan; none when missing, unreadable or not a scan, and none when it
// is a link or anything but a regular file of at most `maxSavedScanBytes`: a
// real scan's file is a few hundred kilobytes, and it is read while the window
// waits.
std::optional<RawScan> loadScan(const QString& file);
inline constexpr qint64 maxSavedScanBytes = 64LL << 20;

} // namespace nookly
