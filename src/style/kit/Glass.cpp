/*
 * Fills a path with a palette colour at a given opacity and edges it with a hairline. The three
 * public fills differ only in colour and opacity, and all of them go through one helper.
 */
#include "style/kit/Glass.h"

#include "style/Color.h"

#include <QPainter>
#include <QPen>

namespace nookly {

namespace {

void fillWithEdge(QPainter& painter, const QPainterPath& shape, const QColor& fill)
{
    // save() and restore() undo the clip, pen and brush set below, so the caller's painter comes
    // back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, fill);
    // A 0.5 pt hairline inside the edge: clip to the shape, stroke 1 pt centred on it.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(QPen(QColor(Color::hairline), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace

void fillPanel(QPainter& painter, const QPainterPath& shape, double opacity)
{
    fillWithEdge(painter, shape, Color::panel.opacity(opacity));
}

void fillPanelTint(QPainter& painter, const QPainterPath& shape, double opacity)
{
    fillWithEdge(painter, shape, Color::panelTint.opacity(opacity));
}

void fillGlass(QPainter& painter, const QPainterPath& shape)
{
    // Always 0.7 of the panel colour, with no opacity parameter.
    fillWithEdge(painter, shape, Color::panel.opacity(0.7));
}

} // namespace nookly
