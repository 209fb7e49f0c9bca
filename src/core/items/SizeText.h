#pragma once

#include <QString>

namespace nookly {

// A size in GB (2^30 bytes) as the user reads it: "151 GB" from 100 GB on,
// "2.3 GB" from 1 GB on, "512 MB" below (also for 0 and negative sizes).
// Whole numbers round halves away from zero; the decimal is always a point.
QString fmtGB(double gb);

// The whole number nearest to `value`, halves away from zero, as digits.
QString whole(double value);

// C's "%.1f" without the locale: one decimal, a point, exact ties to even.
QString fixed1(double value);

// A coarse duration: whole 5-second steps ("25 sec", at least "5 sec") below a
// minute, whole minutes ("3 min") from there.
QString durText(double seconds);

} // namespace nookly
