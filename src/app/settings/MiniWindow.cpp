/*
 * Drawing helpers for a small window thumbnail. paintMiniWindow draws a background, a 12 px title
 * bar with three round lights and two content bars in a dark or light palette. diagonalHalf
 * returns the right-hand part of a rectangle cut by a slanted line, for clipping one half of a
 * picture.
 */
#include "app/settings/MiniWindow.h"

#include "style/Color.h"
#include "style/kit/Shapes.h"

#include <QPainter>

namespace nookly {

void paintMiniWindow(QPainter& painter, const QRectF& rect, bool dark)
{
    const QColor background = srgb(dark ? 0x1C1C1F : 0xF7F7F5);
    const QColor titleBar = srgb(dark ? 0x2A2A2E : 0xE6E6E8);
    // The content bar takes the opposite palette's tone, so it stands out on either background.
    const QColor contentBar = srgb(dark ? 0xF4F3F0 : 0x111113, 0.85);
    const QColor contentLine = srgb(dark ? 0x3A3A40 : 0xD4D4D8);

    // Saved and restored so the caller's painter keeps its pen, brush and hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, background);
    painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), 12), titleBar);
    const std::uint32_t lights[] = {0xFF5F57, 0xFEBC2E, 0x28C840};
    double x = rect.x() + 6;
    painter.setPen(Qt::NoPen);
    for (std::uint32_t light : lights) {
        painter.setBrush(srgb(light));
        // 5 px lights, 8 px apart from 6 px in. Their top at 3.5 puts each centre at 6, the middle
        // of the 12 px title bar.
        painter.drawEllipse(QRectF(x, rect.y() + 3.5, 5, 5));
        x += 5 + 3;
    }
    // Content starts 8 px in and 8 px below the title bar.
    const QPointF content(rect.x() + 8, rect.y() + 12 + 8);
    painter.fillPath(continuousRect(QRectF(content, QSizeF(46, 10)), 3), contentBar);
    painter.fillPath(capsule(QRectF(content.x(), content.y() + 10 + 4, 80, 4)), contentLine);
    painter.restore();
}

QPainterPath diagonalHalf(const QRectF& rect)
{
    const double w = rect.width();
    QPainterPath path;
    // The cut runs from 62 % across the top to 38 % across the bottom. Example: for width 100, the
    // top edge spans 62–100 and the bottom edge 38–100.
    path.moveTo(rect.x() + 0.62 * w, rect.y());
    path.lineTo(rect.right(), rect.y());
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.x() + 0.38 * w, rect.bottom());
    path.closeSubpath();
    return path;
}

} // namespace nookly
