#include "style/controls/FadeTail.h"

#include <QLinearGradient>
#include <QPainter>

namespace nookly {

void FadeTail::apply(QImage& image)
{
    const qreal dpr = image.devicePixelRatio();
    const double width = image.width() / dpr;
    QPainter p(&image);
    QLinearGradient mask(0, 0, width, 0);
    mask.setColorAt(0, Qt::black);
    mask.setColorAt(0.82, Qt::black);
    mask.setColorAt(1.0, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(QRectF(0, 0, width, image.height() / dpr), mask);
}

void FadeTail::draw(QPainter* painter)
{
    // The source exactly as wide as the widget, so that the fade spans the widget.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    apply(image);
    painter->drawImage(offset, image);
}

} // namespace nookly
