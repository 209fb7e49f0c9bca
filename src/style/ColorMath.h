#pragma once

#include <QColor>

#include <cstdint>

namespace nookly {

// Colour functions of the box map and the arc view. They read palette values
// (0xRRGGBB, low 24 bits) and never look at the current appearance: callers say
// which one they draw for.

// Each channel c (0...1) moves toward white by `amount` (> 0: c + a·(1 − c)) or
// toward black (≤ 0: (1 + a)·c). Opaque; amounts are not clamped.
QColor shade(std::uint32_t hex, double amount);

// Relative luminance (0...1) of `shade(hex, amount)`: sRGB linearised, BT.709 weights.
double luminance(std::uint32_t hex, double amount);

// Text colour on a tile of `shade(hex, amount)`: dark ink 0x111113 or light ink
// 0xF4F3F0. Dark tiles keep light text up to a brighter tile than light ones.
QColor inkOn(std::uint32_t hex, double amount, bool dark);

// The dark-appearance counterpart of a light-appearance colour: a kind's own dark
// colour for a kind colour, else a tone derived in HSB and remembered for the life
// of the process. Safe from any thread.
std::uint32_t darkTone(std::uint32_t hex);

// Per-channel mix of a and b at fraction t (0 gives a, 1 gives b), clamped to 0...255.
std::uint32_t mixHex(std::uint32_t a, std::uint32_t b, double t);

} // namespace nookly
