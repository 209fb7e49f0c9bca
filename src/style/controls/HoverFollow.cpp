/*
 * Tracks the pointer into and out of a widget by filtering its Enter and Leave events and
 * animating an amount toward 1 or 0.
 */
#include "style/controls/HoverFollow.h"

#include <QEvent>
#include <QWidget>

namespace nookly {

HoverFollow::HoverFollow(QWidget& widget, const Spring& spring, std::function<void()> onFrame)
    : QObject(&widget), spring_(spring), amount_(0, std::move(onFrame))
{
    widget.installEventFilter(this);
}

bool HoverFollow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        hovering_ = event->type() == QEvent::Enter;
        amount_.animate(hovering_ ? 1 : 0, spring_);
    }
    // The event still goes on, so the widget's own handlers see it too.
    return QObject::eventFilter(watched, event);
}

} // namespace nookly
