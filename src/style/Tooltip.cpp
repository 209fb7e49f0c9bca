/*
 * Paints the program's tip bubble and places a measured tip inside a canvas. Tip::paint draws a
 * shadow, the panel fill, a border and clipped, centred text into a given bubble rectangle.
 * tooltipDraw measures the text in Tip's font within 260 × 40 points, lets tooltipFrame pad and
 * position it, and then calls Tip::paint. The painter's state is saved and restored around each
 * bubble.
 */
#include "style/Tooltip.h"

#include "style/Color.h"
#include "style/TooltipFrame.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace nookly {

namespace {

constexpr double kRadius = 6;
constexpr double kBorder = 0.5;

const QColor kShadow = QColor::fromRgbF(0, 0, 0, 0.18f);

} // namespace

QFont Tip::font()
{
    return uiFont(11);
}

void Tip::paint(QPainter& painter, const QRectF& bubble, const QString& text, bool borderInside)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRect(bubble, kRadius);
    // The shadow is drawn first so that the fill lies over it within the shape.
    drawShadow(painter, shape, kShadow, 6, QPointF(0, 2));
    painter.fillPath(shape, QColor(Color::panel));
    const QColor border = Color::ink.opacity(0.1);
    // Kept inside, the half-point border stays within the bubble's rectangle; a centred stroke
    // reaches a quarter point outside it.
    if (borderInside)
        strokeRectInside(painter, bubble, kRadius, kBorder, border);
    else
        painter.strokePath(shape, QPen(border, kBorder));
    // Clipping to the shape stops overflowing text from painting past the rounded corners.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(Color::ink);
    // The text is centred on the bubble even where it overflows the inset.
    // Half a point of slack on each side keeps a measured line from wrapping.
    painter.drawText(bubble.adjusted(7.5, 4, -7.5, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

void tooltipDraw(QPainter& painter, const QString& text, const QRectF& anchor, const QSizeF& canvas)
{
    const QFontMetricsF metrics(Tip::font());
    // boundingRect can report more than the given rectangle when a word cannot wrap, so the size
    // is capped at 260 × 40; the clip then cuts off the overflow.
    const QRectF measured = metrics.boundingRect(QRectF(0, 0, 260, 40), Qt::TextWordWrap, text);
    const QSizeF size(std::min(measured.width(), 260.0), std::min(measured.height(), 40.0));
    Tip::paint(painter, tooltipFrame(size, anchor, canvas), text);
}

} // namespace nookly
