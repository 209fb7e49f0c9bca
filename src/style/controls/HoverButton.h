#pragma once

#include "style/controls/HoverFollow.h"

#include <QAbstractButton>

namespace nookly {

// A plain button that draws its own face and follows the pointer: `hover()`
// goes from 0 to 1 on a 0.15 s spring as the pointer enters, and back as it
// leaves, so fills and colours fade. Clicks count only inside the face's shape
// (a capsule, or a circle for a square button). It adds no pressed look.
class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget* parent = nullptr);

    bool hovering() const { return hover_->hovering(); }
    // 0 resting .. 1 under the pointer, as drawn now.
    double hover() const { return hover_->amount(); }

protected:
    bool hitButton(const QPoint& pos) const override;

private:
    HoverFollow* hover_;
};

} // namespace nookly
