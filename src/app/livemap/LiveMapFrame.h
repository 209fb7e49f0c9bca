#pragma once

#include "app/livemap/ColumnPlan.h"
#include "app/livemap/LiveAnim.h"
#include "app/livemap/RowPlan.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace nookly {

// What the scanning screen hands the live map each frame.
struct LiveMapInput {
    const FoundList* found = nullptr;
    double fraction = 0;
    qint64 target = 0;
    const ExpectedGroups* expected = nullptr; // none or empty: column mode
};

// Everything the live map keeps between frames; one per scan.
struct LiveMapState {
    ColumnPlan plan;
    std::optional<RowPlan> rows;
    LiveAnim anim;
};

// Draws one frame of the live map into `size` at time `now` (seconds), stepping
// the state: grey boxes for the groups found so far from the left, the hatched
// rest of the area to their right.
void drawLiveMapFrame(QPainter& painter, QSizeF size, const LiveMapInput& input, LiveMapState& state, double now,
                      bool dark);

// The part of the map not filled yet: 45° hatching clipped to a rounded
// outline. Nothing when `rect` is 1 point wide or less.
void drawLiveMapRest(QPainter& painter, const QRectF& rect, bool dark);

// Plain hatching over `size`, with no outline: the toolkit's stand-alone hatch.
void drawHatch(QPainter& painter, QSizeF size, bool dark);

} // namespace nookly
