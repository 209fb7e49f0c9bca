/*
 * Renders a widget off-screen, multiplies that picture's alpha by a subclass's gradient mask, and
 * draws the result where the widget stood. EdgeFade's mask fades the top and the bottom.
 */
#include "style/controls/MaskFade.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace nookly {

void MaskFade::applyTo(QImage& image) const
{
    const qreal dpr = image.devicePixelRatio();
    const QSizeF size(image.width() / dpr, image.height() / dpr);
    // Also keeps mask from getting a zero height, which EdgeFade divides by.
    if (size.isEmpty())
        return;
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(QRectF(QPointF(0, 0), size), mask(size));
}

void MaskFade::draw(QPainter* painter)
{
    QPoint offset;
    // NoPad makes the picture exactly the widget's size, so the mask spans it; offset says where
    // to draw it back.
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    // Premultiplied, so DestinationIn scales colour and alpha together.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    applyTo(image);
    painter->drawImage(offset, image);
}

QLinearGradient EdgeFade::mask(QSizeF size) const
{
    const double height = size.height();
    QLinearGradient mask(0, 0, 0, height);
    mask.setColorAt(0, Qt::transparent);
    // Capping both stops at 0.5 keeps them in order when top plus bottom exceeds the height.
    mask.setColorAt(std::min(0.5, top_ / height), Qt::black);
    mask.setColorAt(std::max(0.5, 1 - bottom_ / height), Qt::black);
    mask.setColorAt(1, Qt::transparent);
    return mask;
}

} // namespace nookly
