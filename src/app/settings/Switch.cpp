/*
 * Draws a checkable switch at a fixed 38 × 22: a capsule track in the accent colour when checked
 * or faint ink otherwise, and a white knob inset 2 px that sits at the left when off and at the
 * right when on.
 */
#include "app/settings/Switch.h"

#include "style/Color.h"
#include "style/kit/Shapes.h"

#include <QPainter>

namespace nookly {

Switch::Switch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillPath(capsule(r), isChecked() ? Color::accent.resolve() : Color::ink.opacity(0.14).resolve());
    const double knob = r.height() - 4;
    const QRectF k(isChecked() ? r.right() - 2 - knob : 2, 2, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(k);
}

} // namespace nookly
