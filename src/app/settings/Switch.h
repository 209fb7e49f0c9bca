#pragma once


#include <QAbstractButton>
#include <QWidget>

namespace nookly {

// An on/off switch: a capsule track with a round knob.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {38, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
