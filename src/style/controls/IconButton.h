#pragma once

#include "style/controls/HoverButton.h"
#include "style/kit/Symbol.h"

#include <functional>

namespace nookly {

// A round 30 x 30 pt button showing a symbol: `ink2` at rest, `ink` with a faint
// ink disc under the pointer. Its tip is both the tooltip and its accessible name.
class IconButton : public HoverButton {
    Q_OBJECT
public:
    IconButton(Symbol symbol, const QString& tip, std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol symbol_;
};

} // namespace nookly
