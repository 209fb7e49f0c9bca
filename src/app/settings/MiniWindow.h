#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace nookly {

// A miniature window in its light or dark colours, whatever the current
// appearance: the appearance tiles' previews.
void paintMiniWindow(QPainter& painter, const QRectF& rect, bool dark);

// The right part of `rect`, cut by a diagonal from 62 % of the width at the top
// to 38 % at the bottom: where the split preview shows the dark window.
QPainterPath diagonalHalf(const QRectF& rect);

} // namespace nookly
