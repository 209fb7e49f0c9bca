/*
 * A full-width, 1 px line in the ink colour. Its strength is a tenth of the opacity given at
 * construction.
 */
#include "app/settings/Divider.h"

#include "style/Color.h"

#include <QPainter>

namespace nookly {

Divider::Divider(double opacity, QWidget* parent) : QWidget(parent), opacity_(opacity)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Example: an opacity of 0.5 paints ink at 5 %.
    painter.fillRect(rect(), Color::ink.opacity(0.1 * opacity_).resolve());
}

} // namespace nookly
