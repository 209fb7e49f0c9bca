#pragma once

#include <QPainterPath>
#include <QRectF>

namespace nookly {

// The brand's box: one outline with the top-right and bottom-left corners cut off
// diagonally, designed in a 600 × 440 space and stretched to any rectangle.
struct BoxOutline {
    static constexpr double designWidth = 600;
    static constexpr double designHeight = 440;

    static QPainterPath path(const QRectF& rect);
};

} // namespace nookly
