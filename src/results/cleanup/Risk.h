#pragma once

#include "core/items/Item.h"

#include <QString>

#include <cstdint>

namespace nookly {

// How risky removing one item is: 1 low, 2 some, 3 high. Anything under a phone
// backup, any media, and anything inside a documents, desktop, pictures or movies
// folder is high; the user's own simulator, cache and application items are low;
// the rest, and everything of another account or of "shared", is in between.
// `me` is the user's account name, compared exactly.
int riskOf(const Item& item, const QString& me);
int riskOf(const Item& item);

// What the meter of a risk level shows. Levels 0 to 3; 0 reads as the empty text.
QString riskLabel(int risk);
std::uint32_t riskColor(int risk);
// The meter's filled width in points, out of `kRiskMeterWidth`.
double riskFill(int risk);
inline constexpr double kRiskMeterWidth = 46;

} // namespace nookly
