#pragma once

#include <QtGlobal>

namespace nookly {

// The scanner's fixed numbers. Depths count from the measured root (0); the
// folders at depth 3 are the work units, whose walks count levels from 0.
namespace measure_limits {

// An entry is published (kept in the result) when its bytes exceed this: 150 MiB on.
inline constexpr qint64 publishAbove = 157'286'399;
// A work unit of at least this many bytes is reported as found while the scan runs.
inline constexpr qint64 foundFrom = 67'108'864;
inline constexpr int concurrentUnits = 10;
// Non-folder entries a unit counts between two progress reports.
inline constexpr qint64 flushEvery = 4000;

inline constexpr int unitDepth = 3;
inline constexpr int deepestPublishedFolder = 10; // depth
inline constexpr int deepestPublishedEntry = 12;  // depth
inline constexpr int deepestSkipLevel = 4;        // level inside a unit
inline constexpr int deepestBlockedLevel = 3;     // level inside a unit
inline constexpr int deepestCurrentLevel = 2;     // level inside a unit

} // namespace measure_limits

} // namespace nookly
