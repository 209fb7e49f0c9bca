#pragma once


#include <QWidget>

namespace nookly {

// The access state: a green dot and "On", or an accent dot and "Off".
class AccessStatus : public QWidget {
public:
    explicit AccessStatus(QWidget* parent = nullptr);
    void setOn(bool on);
    bool on() const { return on_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
};

} // namespace nookly
