#pragma once

#include "results/arc/ArcGeometry.h"
#include "results/arc/ArcMarks.h"
#include "results/arc/LabelPlacement.h"
#include "results/arc/TextCache.h"

#include <QList>

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace nookly {

// What the labels and the centre read of the application model, as values.
struct ArcInfo {
    std::function<bool(const QString& id)> selected;
    std::function<std::optional<QString>(const Node&)> deleteReason;
    QString levelTitle; // the last opened level's title, or "Total"
    double levelGB = 0; // the shown nodes' sum, with no focus
    double freeGB = 0;
};

// A hovered block's action bar, as it will be painted.
struct ArcBar {
    BarPlace place;
    double hv = 0; // the block's hover presence: the bar's strength
    std::optional<QString> reason; // why its content cannot be deleted
};

// Where one block's label went: its box, and its name's lines in it.
struct ArcLabel {
    QString id;
    QRectF box;
    TextCache::Laid name;
    QPointF nameTopLeft;
};

// A frame's annotations, laid out: the names, sizes and dotted leaders of the
// hovered block, the bucket and the largest blocks as far as they do not
// collide, with the centre texts; then the hovered blocks' action bars.
struct ArcAnnotations {
    ArcMarks marks;
    QList<ArcBar> bars;
    QList<ArcLabel> labels; // in placing order
};

// Lays out a frame's annotations for `painter`, making their pictures. The
// bars' rectangles go into `state.actions`. One thread at a time: it fills
// `texts`.
ArcAnnotations layoutAnnotations(const QPainter& painter, ArcState& state, const ArcFrame& frame,
                                 const ArcInfo& info, QSizeF canvas, bool dark, TextCache& texts);

// Paints the action bars over the marks, and the tip of the button under
// `pointer`. One thread: the bars' shadows and symbols come from caches.
void paintBars(QPainter& painter, const QList<ArcBar>& bars, const std::optional<QPointF>& pointer, QSizeF canvas,
               bool dark);

// The centre's title for a focused node, or none when nothing is focused.
QString centreTitle(const Node& focused);

} // namespace nookly
