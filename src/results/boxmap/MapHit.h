#pragma once

#include "results/boxmap/MapAnim.h"

#include <QPointF>

namespace nookly {

// Place in the level's order of the box under `p` (boxes wider than 4 points
// only), or -1.
int boxAt(const MapAnim& a, QPointF p);

enum class MapButton { none, trash, details };

// The hover button of the hovered box under `p`, its rectangles grown by `slop`
// points (8 for highlighting, 4 for clicks).
MapButton buttonAt(const MapAnim& a, std::optional<QPointF> p, double slop = 8);

// The pointer moved to `p`: updates the hovered box (kept within 2 points of
// its edge), the hot child preview and `pointer`. True when the picture changes.
bool hoverAt(MapAnim& a, QPointF p);
// The pointer left the map. True when the picture changes.
bool hoverLeft(MapAnim& a);

} // namespace nookly
