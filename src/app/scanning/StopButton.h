#pragma once


#include <QAbstractButton>
#include <QWidget>

namespace nookly {

// "Stop": a plain capsule button with no hover or pressed look.
class StopButton : public QAbstractButton {
public:
    explicit StopButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nookly
