#pragma once

#include "style/controls/HoverButton.h"

#include <functional>
#include <optional>

namespace nookly {

// A neutral capsule button with a text title: 32 pt high, 13 pt on each side of
// the title, `track` turning `trackHover` under the pointer, a faint ink
// outline. With a tip, the platform's usual delayed tooltip shows it.
class TextButton : public HoverButton {
    Q_OBJECT
public:
    TextButton(const QString& title, std::optional<QString> tip, std::function<void()> action,
               QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
