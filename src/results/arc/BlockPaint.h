#pragma once

#include "results/arc/ArcGeometry.h"
#include "results/arc/Fabric.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <functional>

class QPainter;

namespace nookly {

// Paints `outline` in the pattern: the base colour (toward white by glow − 1
// when glow is above 1), then its stripes turned by `angle` + the pattern's own
// angle about the outline's middle, as one repeating gradient. `opacity`
// scales the whole face.
void fillFabric(QPainter& painter, const QPolygonF& outline, const Fabric& fabric, double angle, double glow,
                double opacity = 1);

// Paints the side faces of a block that turn toward the viewer, each the edge
// of the top's rectangle extruded down by `drop`, inside the block's hull: the
// top's stripes carried down the face, then shading by the face's direction.
// Faces wholly outside `reach` are skipped.
void sideFaces(QPainter& painter, const std::array<QPointF, 4>& corners, const QPolygonF& hull,
               const QPolygonF& topPts, double drop, const Fabric& fabric, double angle, double opacity,
               const QRectF& reach);

// The outline of a selected block, stroked once a frame: a pen is stroked over
// its whole shape again in every band that paints it.
struct SelectionOutline {
    QPainterPath shape; // for a band to draw through `bandCopy`
    QRectF bounds;
};

// The selected blocks' outlines, in step with `frame.geos` (empty for a block
// not selected).
QList<SelectionOutline> selectionOutlines(const ArcFrame& frame,
                                          const std::function<bool(const QString&)>& selected);

// Paints every block far to near that meets `reach`: body, side faces,
// shading, patterned top, gloss and, for a selected block, its outline. Each
// fill is skipped where its shape misses `reach`: Qt would look its gradient
// up, under a lock every painting thread shares, before finding nothing to
// paint.
void paintBlocks(QPainter& painter, const ArcFrame& frame, const QList<SelectionOutline>& outlines, bool dark,
                 const QRectF& reach);

} // namespace nookly
