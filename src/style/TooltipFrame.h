#pragma once

#include <QRectF>
#include <QSizeF>

namespace nookly {

// Where a painted tip goes: centred 6 pt under the anchor, at least 4 pt inside the
// canvas's left and right edges (the right limit wins when the canvas is too
// narrow), and 6 pt above the anchor instead when it would come within 4 pt of
// the bottom. `text` is the measured text; the bubble adds 8 pt a side and 4 pt
// above and below.
QRectF tooltipFrame(const QSizeF& text, const QRectF& anchor, const QSizeF& canvas);

} // namespace nookly
