#include "style/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>

QString fixed1(double value)
{
    std::array<char, 400> buf{}; // fits any double in fixed notation
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 1);
    return QString::fromLatin1(buf.data(), res.ptr - buf.data());
}

SizeText splitSize(double gb)
{
    if (gb < 1)
        return {QString::number(std::llround(gb * 1024)), QStringLiteral("MB")};
    if (gb >= 10)
        return {QString::number(std::llround(gb)), QStringLiteral("GB")};
    return {fixed1(gb), QStringLiteral("GB")};
}

