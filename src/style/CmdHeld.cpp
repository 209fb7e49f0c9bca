/*
 * Looks for Control in three sources in turn and answers true at the first that has it.
 */
#include "style/CmdHeld.h"

#include <QGuiApplication>
#include <QInputEvent>

namespace nookly {

bool cmdHeld(const QInputEvent* current)
{
    if (current && current->modifiers().testFlag(Qt::ControlModifier))
        return true;
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
        return true;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace nookly
