#include "core/items/SizeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nookly {

// Values beyond the 64-bit range keep their rounded double.
QString whole(double value)
{
    char buf[400];
    std::to_chars_result r;
    if (std::fabs(value) < 9.0e18)
        r = std::to_chars(buf, buf + sizeof buf, std::llround(value));
    else
        r = std::to_chars(buf, buf + sizeof buf, std::round(value), std::chars_format::fixed, 0);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString fixed1(double value)
{
    char buf[400]; // the longest double in fixed notation has 309 digits before the point
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString fmtGB(double gb)
{
    // Callers pass finite sizes; anything else reads as nothing rather than garbage.
    if (!std::isfinite(gb))
        return QStringLiteral("0 MB");
    if (gb >= 100)
        return whole(gb) + QStringLiteral(" GB");
    if (gb >= 1)
        return fixed1(gb) + QStringLiteral(" GB");
    return whole(gb * 1024) + QStringLiteral(" MB");
}

QString durText(double seconds)
{
    if (!(seconds >= 60)) { // NaN too
        const long long v = 5 * std::llround(std::max(0.0, seconds) / 5);
        return QString::number(v <= 5 ? 5 : v) + QStringLiteral(" sec");
    }
    return whole(seconds / 60) + QStringLiteral(" min");
}
} // namespace nookly
