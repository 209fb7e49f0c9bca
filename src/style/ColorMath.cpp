/*
 * Colour maths in doubles on 0...1 sRGB components. `shade` moves channels toward white or black,
 * and `luminance` and `inkOn` measure that shaded colour. `darkTone` maps a kind's colour to the
 * kind's own dark colour and derives any other tone in HSB once, then reads it from a locked
 * cache. `mixHex` blends per channel in 0...255.
 */
#include "style/ColorMath.h"

#include "style/KindStyle.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace nookly {

namespace {

constexpr std::uint32_t kDarkInk = 0x111113;
constexpr std::uint32_t kLightInk = 0xF4F3F0;

struct Rgb {
    double r, g, b;
};

Rgb components(std::uint32_t hex)
{
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

double shadeChannel(double c, double amount)
{
    // At c = 0.5, amount 0.2 gives 0.6 and amount −0.2 gives 0.4.
    return amount > 0 ? c + amount * (1 - c) : (amount + 1) * c;
}

Rgb shaded(std::uint32_t hex, double amount)
{
    const Rgb c = components(hex);
    return {shadeChannel(c.r, amount), shadeChannel(c.g, amount), shadeChannel(c.b, amount)};
}

double linear(double v)
{
    // Undoes the sRGB transfer curve so the luminance weights apply to linear light.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The hexcone model over sRGB components, in doubles (QColor would round to 16 bits).
struct Hsb {
    double h, s, b;
};

Hsb toHsb(Rgb c)
{
    const double hi = std::max({c.r, c.g, c.b});
    const double lo = std::min({c.r, c.g, c.b});
    const double d = hi - lo;
    double h = 0;
    // A grey has no hue and keeps 0; black gets saturation 0 rather than dividing by zero.
    if (d > 0) {
        if (hi == c.r)
            h = (c.g - c.b) / d;
        else if (hi == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // The red sector can give a negative hue, which wraps into 0...1.
        if (h < 0)
            h += 1;
    }
    return {h, hi > 0 ? d / hi : 0, hi};
}

Rgb toRgb(Hsb c)
{
    // The hue is wrapped into 0...1 first, so the sector index falls in 0...5.
    const double h6 = (c.h - std::floor(c.h)) * 6;
    const double f = h6 - std::floor(h6);
    const double v = c.b;
    const double p = v * (1 - c.s);
    const double q = v * (1 - c.s * f);
    const double t = v * (1 - c.s * (1 - f));
    switch (int(std::floor(h6)) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

// Rounds to 0...255 and clamps anything outside.
std::uint32_t channel(double c) { return std::uint32_t(std::clamp(std::llround(c * 255), 0LL, 255LL)); }

std::uint32_t deriveDarkTone(std::uint32_t hex)
{
    const Hsb in = toHsb(components(hex));
    Hsb out{in.h, in.s, 0.36};
    // Colours below 0.12 saturation keep their hue and saturation at brightness 0.36. Others get
    // more saturation, capped at 0.62 (an input of 0.4 already reaches it), and brightness 0.5
    // plus up to 0.2 at hue 0.12, falling to 0.5 by hue 0.19 or 0.05.
    if (in.s >= 0.12) {
        out.s = std::min(1.25 * in.s + 0.12, 0.62);
        out.b = 0.5 + 0.2 * std::max(0.0, 1 - std::abs(in.h - 0.12) / 0.07);
    }
    const Rgb c = toRgb(out);
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Tones derived so far; only ever grows. The lock is held for one lookup or one
// insertion, never while a tone is computed.
struct DarkToneCache {
    std::mutex lock;
    QHash<std::uint32_t, std::uint32_t> tones;
};

DarkToneCache& darkToneCache()
{
    static DarkToneCache cache;
    return cache;
}

} // namespace

QColor shade(std::uint32_t hex, double amount)
{
    const Rgb c = shaded(hex, amount);
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), 1.0f);
}

double luminance(std::uint32_t hex, double amount)
{
    const Rgb c = shaded(hex, amount);
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

QColor inkOn(std::uint32_t hex, double amount, bool dark)
{
    // Tiles at or above the threshold get dark ink; in the dark appearance the tile must be
    // brighter, 0.4 against 0.2, before the ink turns dark.
    const double threshold = dark ? 0.4 : 0.2;
    return srgb(luminance(hex, amount) >= threshold ? kDarkInk : kLightInk);
}

std::uint32_t darkTone(std::uint32_t hex)
{
    // Only the low 24 bits are a colour: a value with higher bits set is the same
    // colour and must get the same tone (and the same cache entry).
    hex &= 0xFFFFFF;
    // Kind colours never reach the cache.
    for (Kind kind : allKinds)
        if (nookly::kindHex(kind) == hex)
            return darkHex(kind);

    DarkToneCache& cache = darkToneCache();
    {
        std::lock_guard guard(cache.lock);
        const auto found = cache.tones.constFind(hex);
        if (found != cache.tones.cend())
            return *found;
    }
    // Derived outside the lock; two threads may compute the same tone, and both store the same
    // value.
    const std::uint32_t tone = deriveDarkTone(hex);
    std::lock_guard guard(cache.lock);
    cache.tones.insert(hex, tone);
    return tone;
}

std::uint32_t mixHex(std::uint32_t a, std::uint32_t b, double t)
{
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        // Mixing 0x00 and 0xFF at t = 0.5 rounds 127.5 to 128.
        const double v = std::round(ca + t * (cb - ca));
        // A NaN result gives 0, and t outside 0...1 is clamped to the channel range.
        const std::uint32_t c = std::isnan(v) || v < 0 ? 0 : v >= 255 ? 255 : std::uint32_t(v);
        out |= c << shift;
    }
    return out;
}

} // namespace nookly
