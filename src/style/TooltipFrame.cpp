/*
 * Computes the padded rectangle of a tip bubble near an anchor within a canvas.
 */
#include "style/TooltipFrame.h"

#include <algorithm>

namespace nookly {

QRectF tooltipFrame(const QSizeF& text, const QRectF& anchor, const QSizeF& canvas)
{
    const double w = text.width() + 16;
    const double h = text.height() + 8;
    double x = anchor.center().x() - text.width() / 2 - 8;
    double y = anchor.bottom() + 6;
    x = std::max(x, 4.0);
    // This is applied after the left limit, so on a narrow canvas the right limit wins.
    x = std::min(x, canvas.width() - w - 4);
    // The flip does not check the top. For example, with a canvas 100 high, anchor bottom 80 and h
    // 20, 86 + 20 > 96, so the bubble goes above.
    if (y + h > canvas.height() - 4)
        y = anchor.top() - 6 - h;
    return QRectF(x, y, w, h);
}

} // namespace nookly
