#pragma once

#include "style/controls/HoverButton.h"
#include "style/kit/Symbol.h"

#include <functional>
#include <optional>

namespace nookly {

// The red capsule of a destructive action: a symbol, a title and an optional
// detail (in equal-width digits, so a changing count never jolts the row), 7 pt
// apart, in `dangerInk`. The fill and outline are the same fixed red in both
// appearances; the fill deepens under the pointer.
class SoftDangerButton : public HoverButton {
    Q_OBJECT
public:
    SoftDangerButton(Symbol icon, const QString& title, std::optional<QString> detail, std::function<void()> action,
                     QWidget* parent = nullptr);

    void setDetail(std::optional<QString> detail);
    // Draws the whole button at this opacity (an action not available now).
    // Unlike an opacity effect it paints in place, so the button still shows
    // inside a screen that fades in through an effect of its own, where a
    // nested effect draws nothing.
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol icon_;
    std::optional<QString> detail_;
    double opacity_ = 1;
};

} // namespace nookly
