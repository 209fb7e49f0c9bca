#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"
#include "results/boxmap/MapPainter.h"

#include <QColor>

class QPainter;

namespace nookly {

// Paints a container box's header and its child previews (`entries` from
// `innerLayout`) and records them in `a.inner`.
void drawContainer(QPainter& p, MapAnim& a, const MapModel& m, bool dark, const Node& node, const QRectF& r,
                   const QList<PreviewEntry>& entries, BoxTone tone, const QColor& ink, double labelOpacity,
                   double he);

} // namespace nookly
