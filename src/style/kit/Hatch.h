#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace nookly {

// Hatches `shape` with 1-point lines of `line` rising at 45 degrees, 7 points
// apart, one of them through `anchor`: lines where x + y is `anchor`'s sum plus
// a multiple of 7. One fill with a tile made once per colour and pixel ratio,
// where a hundred long antialiased lines under a clip cost a hundred times more.
// Safe on several threads at once.
void fillHatch(QPainter& painter, const QPainterPath& shape, QPointF anchor, const QColor& line);

} // namespace nookly
