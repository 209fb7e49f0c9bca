#pragma once

#include "style/controls/HoverButton.h"

#include <functional>

namespace nookly {

// The small round button with a cross that closes a floating panel: a 28 pt
// circle of `ink` at 0.08 (0.14 under the pointer) with an "xmark" in `ink2`
// (`ink` under the pointer), both easing on a 0.15 s spring. Only the circle
// takes clicks. Its tooltip and accessible name are "Close".
class CloseButton : public HoverButton {
    Q_OBJECT
public:
    explicit CloseButton(std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
