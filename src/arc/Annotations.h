#pragma once

#include "arc/ArcGeometry.h"
#include "arc/TextCache.h"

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

// Names, sizes and dashed leaders of the hovered block, the bucket and the
// largest blocks as far as they do not collide; the hovered block's action bar
// (its rectangles go into `state.actions`) and the tip of the button under the
// pointer; and the centre texts.
void paintAnnotations(QPainter& painter, ArcState& state, const ArcFrame& frame, const ArcInfo& info, QSizeF canvas,
                      bool dark, TextCache& texts);

// The centre's title for a focused node, or none when nothing is focused.
QString centreTitle(const Node& focused);

} // namespace nookly
