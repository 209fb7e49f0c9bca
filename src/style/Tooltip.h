#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace nookly {

// The one look of the program's own tips: 11-point text in `ink` on a `panel`
// bubble with 6-point corners, a faint border and a soft shadow.
namespace Tip {
QFont font();
// Room the shadow takes around a bubble.
inline constexpr double shadowMargin = 10;
// Paints a bubble (shadow, fill, border) and its text centred in it, wrapped
// at spaces when it is wider than the bubble. The border is centred on the
// bubble's edge, or kept inside it.
void paint(QPainter& painter, const QRectF& bubble, const QString& text, bool borderInside = false);
} // namespace Tip

// Paints a tip into a canvas under `anchor` (canvas coordinates), flipping above
// it when there is no room below and staying inside the canvas (see
// tooltipFrame). The text is measured within 260 × 40 points.
void tooltipDraw(QPainter& painter, const QString& text, const QRectF& anchor, const QSizeF& canvas);

} // namespace nookly
