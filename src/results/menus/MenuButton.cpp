#include "results/menus/MenuButton.h"

namespace nookly {

MenuButton::MenuButton(QWidget* face, QWidget* menu, QWidget* parent)
    : CapsuleMenuLabel(face, parent), popover_(new Popover(menu, this))
{
    connect(this, &QAbstractButton::clicked, this, [this] { setMenuOpen(!isOpen()); });
    connect(popover_, &Popover::closed, this, [this] { setOpen(false, Transaction{}); });
}

void MenuButton::setMenuOpen(bool open)
{
    // Without an animation: the face's fill and chevron follow at once.
    setOpen(open, Transaction{});
    if (open && !popover_->isOpen())
        popover_->open();
    else if (!open && popover_->isOpen())
        popover_->close();
}

} // namespace nookly
