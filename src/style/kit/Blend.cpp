/*
 * Colour arithmetic: blending two colours, scaling opacity, and brightening or darkening a
 * premultiplied image in place.
 */
#include "style/kit/Blend.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace nookly {

QColor mixed(const QColor& a, const QColor& b, double t)
{
    // Clamped, so a t outside 0 to 1 gives one endpoint.
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](float x, float y) { return float(x + (y - x) * t); };
    QColor c;
    c.setRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
              lerp(a.alphaF(), b.alphaF()));
    return c;
}

QColor faded(QColor color, double factor)
{
    color.setAlphaF(float(std::clamp(color.alphaF() * factor, 0.0, 1.0)));
    return color;
}

void shiftBrightness(QImage& image, double amount)
{
    // Zero returns early and skips the format conversion.
    if (amount == 0)
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // The shift is scaled by coverage, so amount 0.1 on alpha 200 adds 20. Each channel is
            // clamped to 0 to alpha so the pixel stays valid premultiplied.
            const int shift = int(std::lround(amount * a));
            auto channel = [&](int c) { return std::clamp(c + shift, 0, a); };
            line[x] = qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), a);
        }
    }
}

} // namespace nookly
