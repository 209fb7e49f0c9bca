/*
 * Shows the widget the moment it becomes present, and lets the animation's frame callback hide it
 * once the fade-out ends.
 */
#include "style/controls/Presence.h"

#include <QWidget>

namespace nookly {

Presence::Presence(QWidget& widget)
    : widget_(widget), shown_(0, [this] {
          widget_.update();
          widget_.setVisible(shown_.value() > 0 || present_);
      })
{
    widget_.setVisible(false);
}

bool Presence::set(bool present, const Transaction& transaction)
{
    if (present == present_)
        return false;
    present_ = present;
    if (present)
        widget_.setVisible(true);
    shown_.set(present ? 1 : 0, transaction);
    // A change that is not moving after the set is hidden here rather than left to the frame
    // callback.
    if (!present && !shown_.moving())
        widget_.setVisible(false);
    widget_.setAttribute(Qt::WA_TransparentForMouseEvents, !present);
    return true;
}

} // namespace nookly
