#pragma once

#include "style/Color.h"

#include <QBoxLayout>
#include <QWidget>

namespace nookly {

// A window in the canvas colour of one appearance, holding controls in a row
// (or a column), for tests that drive and render them.
struct ControlHost {
    QWidget window;

    explicit ControlHost(bool dark = false, QBoxLayout::Direction direction = QBoxLayout::LeftToRight,
                         QMargins margins = {16, 16, 16, 16})
    {
        window.setAutoFillBackground(true);
        QPalette p = window.palette();
        p.setColor(QPalette::Window, Color::canvas.resolve(dark));
        window.setPalette(p);
        auto* layout = new QBoxLayout(direction, &window);
        layout->setContentsMargins(margins);
        layout->setSpacing(12);
    }

    template <class W>
    W* add(W* widget)
    {
        window.layout()->addWidget(widget);
        return widget;
    }
};

} // namespace nookly
