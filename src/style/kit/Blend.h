#pragma once

#include <QColor>

class QImage;

namespace nookly {

// The colour a fraction `t` of the way from `a` to `b`, opacity included.
QColor mixed(const QColor& a, const QColor& b, double t);

// `color` with its opacity multiplied by `factor`.
QColor faded(QColor color, double factor);

// Adds `amount` (−1 to 1, a fraction of full scale) to every colour channel of a
// premultiplied image, in proportion to each pixel's coverage: a brightness
// filter that lightens (positive) or darkens (negative) what is drawn and leaves
// transparent pixels transparent.
void shiftBrightness(QImage& image, double amount);

} // namespace nookly
