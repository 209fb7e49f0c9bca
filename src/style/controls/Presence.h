#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Transaction.h"

class QWidget;

namespace nookly {

// A widget's coming and going with a fade: `shown()` goes from 0 to 1 as it
// comes and back as it goes, the widget is visible while it is present or still
// fading out, and it ignores the pointer from the moment it starts to leave (a
// leaving widget is only a picture). It starts absent and hidden.
class Presence {
public:
    explicit Presence(QWidget& widget);

    // Whether the presence changed.
    bool set(bool present, const Transaction& transaction);
    bool present() const { return present_; }
    // 0 gone .. 1 in place, as drawn now.
    double shown() const { return shown_.value(); }

private:
    QWidget& widget_;
    bool present_ = false;
    Animated shown_;
};

} // namespace nookly
