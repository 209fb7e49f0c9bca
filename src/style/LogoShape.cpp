/*
 * Draws the box-outline brand mark, either as a fixed-size widget or onto any painter. frameSize
 * scales the outline's design proportions to a height, strokeWidth scales the line with a floor,
 * and paint strokes the outline path in ink2 inside a given frame. The widget fixes its size from
 * sizeHint and paints at its origin.
 */
#include "style/LogoShape.h"

#include "style/BoxOutline.h"
#include "style/Color.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

LogoShape::LogoShape(double height, QWidget* parent) : QWidget(parent), height_(height)
{
    setAccessibleName(QStringLiteral("Nookly"));
    setFixedSize(sizeHint());
}

QSizeF LogoShape::frameSize(double height)
{
    return {height * BoxOutline::designWidth / BoxOutline::designHeight, height};
}

double LogoShape::strokeWidth(double height)
{
    // The stroke thins with the height only down to 1.8 points; any smaller mark keeps that width.
    return std::max(height * 46 / BoxOutline::designHeight, 1.8);
}

void LogoShape::paint(QPainter& painter, const QRectF& frame)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Flat caps and miter joins keep the outline's corners sharp rather than rounded.
    painter.setPen(QPen(QColor(Color::ink2), strokeWidth(frame.height()), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(BoxOutline::path(frame));
    painter.restore();
}

QSize LogoShape::sizeHint() const
{
    const QSizeF s = frameSize(height_);
    // Rounded up so that the fixed-size widget never cuts off the frame's fractional edge.
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

void LogoShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(QPointF(0, 0), frameSize(height_)));
}

} // namespace nookly
