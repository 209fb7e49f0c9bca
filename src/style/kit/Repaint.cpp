/*
 * Connects appearance changes to a repaint of every widget.
 */
#include "style/kit/Repaint.h"

#include "platform/desktop/Appearance.h"

#include <QApplication>
#include <QWidget>

namespace nookly {

void repaintOnAppearanceChange()
{
    // The static's initialiser runs only on the first call, so later calls never add a second
    // connection.
    static const bool connected = [] {
        QObject::connect(&Appearance::shared(), &Appearance::changed, qApp, [] {
            for (QWidget* widget : QApplication::allWidgets())
                widget->update();
        });
        return true;
    }();
    (void)connected;
}

} // namespace nookly
