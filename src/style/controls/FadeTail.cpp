/*
 * Supplies FadeTail's mask: a horizontal gradient, opaque up to 82 % of the width and transparent
 * at the trailing edge.
 */
#include "style/controls/FadeTail.h"

namespace nookly {

QLinearGradient FadeTail::mask(QSizeF size) const
{
    QLinearGradient mask(0, 0, size.width(), 0);
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(0.82, Qt::black);
    mask.setColorAt(1.0, Qt::transparent);
    return mask;
}

} // namespace nookly
