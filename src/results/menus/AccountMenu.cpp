/*
 * Wraps a FilterLabel face and a SafetyFilter menu, both made with `true`, in a MenuButton.
 */
#include "results/menus/AccountMenu.h"

#include "results/menus/MenuButton.h"
#include "results/menus/SafetyFilter.h"

namespace nookly {

QWidget* makeAccountMenu(AppModel& model, QWidget* parent)
{
    return new MenuButton(new FilterLabel(model, true), new SafetyFilter(model, true), parent);
}

} // namespace nookly
