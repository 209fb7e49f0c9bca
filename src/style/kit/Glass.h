#pragma once

#include <QPainterPath>

class QPainter;

namespace nookly {

// Stand-ins for the translucent materials: the `panel` and `panelTint` colours
// of the palette, resolved at paint time, with a hairline drawn inside the
// shape's edge. `opacity` scales the fill as a whole.
void fillPanel(QPainter& painter, const QPainterPath& shape, double opacity = 1);
void fillPanelTint(QPainter& painter, const QPainterPath& shape, double opacity = 1);
// The regular glass of floating controls: a lighter panel fill and a hairline.
void fillGlass(QPainter& painter, const QPainterPath& shape);

} // namespace nookly
