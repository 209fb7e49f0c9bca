#pragma once

#include "results/boxmap/MapAnim.h"

#include <QRectF>

namespace nookly {

// The key under which a container's choice of children is kept: the number of
// children, the area's size class and its shape class ("12|34|4" for 12
// children in 400 × 300).
QString previewKey(qsizetype childCount, QSizeF area);

// The aggregate tile standing for the children a preview leaves out.
Node moreTile(const Node& container, qsizetype leftOut, double gb);

// Which children of a container box to preview and where, inside `area`: a
// choice cached per container (kept while anything is hovered, zooming or
// growing), laid again every frame with the children's current hover growth.
QList<PreviewEntry> innerLayout(MapAnim& a, const Node& node, const QList<Node>& kids, const QRectF& area);

} // namespace nookly
