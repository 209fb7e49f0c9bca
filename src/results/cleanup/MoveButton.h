#pragma once

#include "platform/desktop/Animated.h"
#include "style/controls/RollingText.h"
#include "style/controls/SoftButtonStyle.h"

#include <QAbstractButton>
#include <QWidget>

namespace nookly {

// The panel's large "Move to Trash" capsule with the total and the trash disc.
// Disabled while the total is not above 0, and then drawn at half opacity.
class MoveButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MoveButton(QWidget* parent = nullptr);

    // The total rolls to its new digits inside an animated change.
    void setTotal(double gb, const Transaction& transaction = Transaction::current());
    QString totalText() const { return total_.text(); }
    const SoftButtonStyle& softStyle() const { return style_; }

    QSize sizeHint() const override { return {300, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    RollingText total_;
    SoftButtonStyle style_;
};

} // namespace nookly
