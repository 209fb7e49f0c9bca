#pragma once

#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"

#include <QSizeF>

namespace nookly {

// Opens `node` in the model and lets its level grow out of its box. False when
// no zoom can be built (a zoom runs, or the node has no box): the caller then
// opens it at once.
bool openWithZoom(MapAnim& a, MapModel& m, const Node& node, QSizeF size, double now);

// Lets the current level shrink back into the box it came from and leaves it in
// the model when the zoom ends. False when no zoom can be built: the caller
// then goes back at once.
bool goBack(MapAnim& a, MapModel& m, QSizeF size, double now);

// Ends the zoom numbered `serial` if it is still the one running: clears it and
// runs its completion. A late end of a zoom already finished does nothing.
// True when it ended one.
bool endZoom(MapAnim& a, std::uint64_t serial);

// Ends whatever zoom runs, at once (the view goes away mid-zoom).
bool endZoomNow(MapAnim& a);

} // namespace nookly
