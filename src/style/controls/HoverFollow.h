#pragma once

#include "platform/desktop/Animated.h"

#include <QObject>

#include <functional>

class QWidget;

namespace nookly {

// Follows the pointer into and out of a widget: `amount()` goes from 0 to 1 on
// `spring` as the pointer enters and back as it leaves, so fills and colours
// fade, and `onFrame` runs on each frame of the change. It watches the widget's
// own enter and leave events, so the widget needs no handlers for them; it
// goes with the widget.
class HoverFollow : public QObject {
public:
    HoverFollow(QWidget& widget, const Spring& spring, std::function<void()> onFrame);

    bool hovering() const { return hovering_; }
    // 0 resting .. 1 under the pointer, as drawn now.
    double amount() const { return amount_.value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Spring spring_;
    bool hovering_ = false;
    Animated amount_;
};

} // namespace nookly
