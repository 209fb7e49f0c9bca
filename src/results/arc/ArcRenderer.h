#pragma once

#include "results/arc/Annotations.h"
#include "results/arc/ArcState.h"
#include "results/arc/ShadowLayer.h"
#include "results/arc/TextCache.h"

#include <QSizeF>

class QPainter;

namespace nookly {

// One frame of the arc view: advances the state by a frame, lays the ring out,
// paints the canvas's background, shadows, blocks, labels and the centre. Keeps what later frames reuse
// (the blurred shadows, laid-out texts). GUI thread only.
class ArcRenderer {
public:
    // True when another frame is needed. Decided after drawing: a camera that
    // only started to move in this frame (a resize) keeps the frames coming.
    bool frame(QPainter& painter, ArcState& state, const ArcInfo& info, QSizeF canvas, qreal dpr, bool dark);

    const ShadowLayer& shadows() const { return shadows_; }
    // The labels of the last frame, where they were drawn.
    const QList<ArcLabel>& labels() const { return labels_; }

private:
    ShadowLayer shadows_;
    TextCache texts_;
    QList<ArcLabel> labels_;
};

} // namespace nookly
