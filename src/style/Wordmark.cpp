/*
 * Draws the brand mark with the product name inside the outline, as a fixed-size widget or onto
 * any painter. layout scales every design measure by k = height / designHeight. paint strokes the
 * outline in ink, then centres each of the two translatable runs, tracked and semibold, on its
 * layout point. The widget sizes itself from the layout, rounded up, and paints at its origin.
 */
#include "style/Wordmark.h"

#include "style/BoxOutline.h"
#include "style/Color.h"
#include "style/StyledText.h"
#include "style/kit/Fonts.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace nookly {

Wordmark::Layout Wordmark::layout(double height)
{
    // Every measure is linear in k, so the whole mark scales evenly with its height.
    const double k = height / BoxOutline::designHeight;
    return {
        QSizeF(BoxOutline::designWidth * k, height),
        25 * k,
        110 * k,
        -1.5 * k,
        QPointF(66 * k + 120 * k, 112 * k),
        QPointF(536 * k - 92 * k, 336 * k),
    };
}

void Wordmark::paint(QPainter& painter, QPointF topLeft, double height)
{
    const Layout l = layout(height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The translation lets the layout's coordinates, which start at 0,0, be used unchanged.
    painter.translate(topLeft);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(Color::ink), l.stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(BoxOutline::path(QRectF(QPointF(0, 0), l.size)));

    const QFont font = uiFont(l.fontSize, QFont::DemiBold);
    // Each half is translated on its own; a translation of any length still centres on the same
    // point.
    const QString first = QCoreApplication::translate("Wordmark", "Nook");
    const QString second = QCoreApplication::translate("Wordmark", "ly");
    // The font and colour go on the runs, not the painter, so the painter's own state does not
    // affect the mark.
    StyledText(first, l.tracking).font(font).color(Color::ink).drawCentred(painter, l.first);
    StyledText(second, l.tracking).font(font).color(Color::ink).drawCentred(painter, l.second);
    painter.restore();
}

Wordmark::Wordmark(double height, QWidget* parent) : QWidget(parent), height_(height)
{
    setAccessibleName(QStringLiteral("Nookly"));
    setFixedSize(sizeHint());
}

QSize Wordmark::sizeHint() const
{
    const QSizeF s = layout(height_).size;
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

void Wordmark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QPointF(0, 0), height_);
}

} // namespace nookly
