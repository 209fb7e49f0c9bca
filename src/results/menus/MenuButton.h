#pragma once

#include "results/menus/Popover.h"
#include "style/controls/CapsuleMenuLabel.h"

namespace nookly {

// A drop-down menu: a capsule face that opens its menu in a popover below
// itself. A click on the face opens or closes it; a click outside closes it;
// choosing inside leaves it open, since the rows change the model and the rows
// and the face redraw in place. The face keeps its highlighted fill while open.
class MenuButton : public CapsuleMenuLabel {
    Q_OBJECT
public:
    // `face` is the capsule's content, `menu` the popover's (made once, here).
    MenuButton(QWidget* face, QWidget* menu, QWidget* parent = nullptr);

    Popover* popover() const { return popover_; }
    void setMenuOpen(bool open);

private:
    Popover* popover_;
};

} // namespace nookly
