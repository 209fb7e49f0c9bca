#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"

#include <QSizeF>

namespace nookly {

struct StepResult {
    bool moving = false;   // call again next frame
    bool endZoom = false;  // the zoom reached its end: post `endZoom` with `serial`
    std::uint64_t serial = 0;
};

// The content rectangle of a canvas: all of it at the top level, inset by 10
// points once a level is open.
QRectF contentRect(QSizeF canvas, qsizetype depth);

// How much a hovered box grows so that its name fits (1.1 for containers and
// buckets, 1.12 to 1.6 for files and items).
double hoverGrowth(const Node* node, const QRectF* rect, double currentGrowth);

// Advances the map by the time since the previous step and lays out every box
// for this frame (and the ghost level while a zoom runs).
StepResult step(MapAnim& a, const MapModel& m, QSizeF canvas, double now);

} // namespace nookly
