#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Transaction.h"
#include "style/controls/HoverFollow.h"

#include <QAbstractButton>
#include <QPointer>

class QSpacerItem;

namespace nookly {

// The face of a drop-down menu: the caller's content and a "chevron.down" 8 pt
// after it, in a 36 pt capsule (12 pt before the content, 14 pt after the
// chevron) that always keeps its natural size. The capsule takes `trackHover`
// while the pointer is over it or the menu is open, `track` otherwise; the
// chevron turns half a turn while open. It opens nothing itself: the menu
// button that owns it reports the open state.
class CapsuleMenuLabel : public QAbstractButton {
    Q_OBJECT
public:
    // Takes `content` (13 pt interface font and `ink` unless it sets its own).
    explicit CapsuleMenuLabel(QWidget* content, QWidget* parent = nullptr);

    bool isOpen() const { return open_; }
    // The chevron turns with the animation of the change that opened the menu.
    void setOpen(bool open, const Transaction& transaction = Transaction::current());

    QWidget* content() const { return content_; }
    bool hovering() const { return hover_->hovering(); }
    // 0 resting .. 1 hovered or open: how far the fill has turned to `trackHover`.
    double fillAmount() const;
    // The chevron's turn in degrees, as drawn now.
    double chevronTurn() const { return 180 * openAmount_.value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followInk();

    QPointer<QWidget> content_;
    QSpacerItem* chevron_;
    bool open_ = false;
    HoverFollow* hover_;
    Animated openAmount_;
};

} // namespace nookly
