#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// Draws the soft shadow that `shape` casts: `color` blurred by `radius` points
// and moved by `offset`, under whatever is drawn next. The blurred image is made
// once per shape, radius, colour and pixel ratio and then only copied, so a
// shadow under a moving or animating shape costs no blur per frame (shapes
// differing only in position share one image). GUI thread only.
void drawShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, double radius,
                QPointF offset = {});
