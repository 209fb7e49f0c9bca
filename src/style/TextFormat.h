#pragma once

#include "core/items/SizeText.h" // durText, fixed1

#include <QString>

namespace nookly {

// Size and duration texts of the large size displays and the scan estimate.
// Locale-independent: always a point as the decimal separator, never grouping.

struct SizeText {
    QString number; // "512", "1.0", "1234"
    QString unit;   // "MB" or "GB"
    friend bool operator==(const SizeText&, const SizeText&) = default;
};

// A size in GB (of 2^30 bytes) as number and unit: below 1 whole MB, below 10
// one decimal GB, from 10 whole GB. Halves go away from zero.
SizeText splitSize(double gb);


} // namespace nookly
