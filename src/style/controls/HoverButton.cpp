#include "style/controls/HoverButton.h"

#include "style/kit/Shapes.h"

namespace nookly {

namespace {
constexpr Spring kHover{0.15, 1.0};
}

HoverButton::HoverButton(QWidget* parent) : QAbstractButton(parent), hover_(0, [this] { update(); })
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool HoverButton::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    hovering_ = true;
    hover_.animate(1, kHover);
}

void HoverButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    hover_.animate(0, kHover);
}

} // namespace nookly
