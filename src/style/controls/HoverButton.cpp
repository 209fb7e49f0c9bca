/*
 * Base for hover-tracking buttons: the spring-driven hover amount repaints the button on each
 * frame, and clicks count only within the capsule.
 */
#include "style/controls/HoverButton.h"

#include "style/kit/Shapes.h"

namespace nookly {

namespace {
constexpr Spring kHover{0.15, 1.0};
}

HoverButton::HoverButton(QWidget* parent)
    : QAbstractButton(parent), hover_(new HoverFollow(*this, kHover, [this] { update(); }))
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool HoverButton::hitButton(const QPoint& pos) const
{
    // The half-pixel shift moves the integer point to its pixel's centre before the test.
    return capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

} // namespace nookly
