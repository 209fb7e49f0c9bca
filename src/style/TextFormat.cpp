/*
 * Splits a size in GB into the number and unit texts of the large size displays.
 */
#include "style/TextFormat.h"

#include "core/items/SizeText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nookly {

SizeText splitSize(double gb)
{
    // Below 1 GB the size is shown in MB at 1024 per GB and rounded half away from zero: 0.5 gives
    // "512" "MB".
    if (gb < 1)
        return {QString::number(std::llround(gb * 1024)), QStringLiteral("MB")};
    // For example, 12.5 gives "13" "GB".
    if (gb >= 10)
        return {QString::number(std::llround(gb)), QStringLiteral("GB")};
    return {fixed1(gb), QStringLiteral("GB")};
}

} // namespace nookly
