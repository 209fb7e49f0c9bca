/*
 * Turns palette values into QColor and picks a Color's light or dark pair, asking `Appearance` on
 * every call without an argument.
 */
#include "style/Color.h"

#include "platform/desktop/Appearance.h"

namespace nookly {

QColor srgb(std::uint32_t hex, double opacity)
{
    // 0xFF8000 gives red 255, green 128 and blue 0.
    QColor c(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
    c.setAlphaF(float(opacity));
    return c;
}

QColor Color::resolve(bool dark) const
{
    const Pair& p = dark ? dark_ : light_;
    return srgb(p.hex, p.opacity);
}

QColor Color::resolve() const
{
    return resolve(Appearance::isDark());
}

} // namespace nookly
