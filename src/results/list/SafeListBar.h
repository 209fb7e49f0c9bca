#pragma once

#include "style/controls/SoftDangerButton.h"

#include <QWidget>

#include <functional>

namespace nookly {

class Backdrop;

// The list view's bottom bar: "<n> selected · <size>" and Move to Trash, on a
// glass capsule. The button is dimmed and disabled while nothing is chosen.
class SafeListBar : public QWidget {
    Q_OBJECT
public:
    explicit SafeListBar(std::function<void()> move, QWidget* parent = nullptr);

    void setChosen(size_t count, double gb);
    QString text() const;
    SoftDangerButton* button() const { return button_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Backdrop* backdrop_;
    size_t count_ = 0;
    double gb_ = 0;
    SoftDangerButton* button_;
};

} // namespace nookly
