#pragma once

#include "style/controls/Presence.h"
#include "style/controls/HoverButton.h"

#include <functional>

namespace nookly {

// "‹ Back": a 24 pt capsule of `track` (`trackHover` under the pointer) with a
// `hairline` edge, 8 pt before the chevron and 11 after the text. It shows and
// hides by fading while it scales from 0.9 about its leading edge.
class BackButton : public HoverButton {
    Q_OBJECT
public:
    explicit BackButton(std::function<void()> action, QWidget* parent = nullptr);

    // Shows or hides the button the way `transaction` says.
    void setPresent(bool present, const Transaction& transaction = Transaction::current());
    bool present() const { return presence_.present(); }
    double presence() const { return presence_.shown(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Presence presence_;
};

} // namespace nookly
