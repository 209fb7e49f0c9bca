/*
 * Fades a widget's top and bottom. It draws the widget off-screen, then masks that picture with a
 * vertical gradient that is transparent at both edges and black in between.
 */
#include "style/controls/EdgeFade.h"

#include <QLinearGradient>
#include <QPainter>

namespace nookly {

EdgeFade::EdgeFade(double top, double bottom, QObject* parent) : QGraphicsEffect(parent), top_(top), bottom_(bottom)
{
}

void EdgeFade::apply(QImage& image, double top, double bottom)
{
    // Works in logical points: the pixel height is divided by the device pixel ratio, so top and
    // bottom stay in points on high-density screens.
    const qreal dpr = image.devicePixelRatio();
    const double height = image.height() / dpr;
    if (height <= 0)
        return;
    QLinearGradient mask(0, 0, 0, height);
    mask.setColorAt(0, Qt::transparent);
    // Both inner stops are capped at the middle so they never cross. For a 40 pt height with top
    // 30, this stop sits at 0.5, not 0.75.
    mask.setColorAt(std::min(0.5, top / height), Qt::black);
    mask.setColorAt(std::max(0.5, 1 - bottom / height), Qt::black);
    mask.setColorAt(1, Qt::transparent);
    QPainter p(&image);
    // DestinationIn keeps each pixel's own colour and scales it by the mask's alpha.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(QRectF(0, 0, image.width() / dpr, height), mask);
}

void EdgeFade::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    apply(image, top_, bottom_);
    painter->drawImage(offset, image);
}

} // namespace nookly
