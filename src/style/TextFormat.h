#pragma once

#include <QString>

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

// A coarse duration: whole 5-second steps ("25 sec", at least "5 sec") below a
// minute, whole minutes ("3 min") from there.
QString durText(double seconds);

// `value` with one decimal, like "%.1f" in the C locale ("nan" for NaN).
QString fixed1(double value);
