#pragma once

#include "platform/desktop/FrameClock.h"

#include <QWidget>

namespace nookly {

// The accent dot that pulses from full to 0.4 opacity and back, 0.6 s each way,
// for as long as it is shown.
class PulseDot : public QWidget {
public:
    explicit PulseDot(QWidget* parent = nullptr);
    ~PulseDot() override;
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double start_ = -1;
    FrameClock::Id frame_ = 0;
};

} // namespace nookly
