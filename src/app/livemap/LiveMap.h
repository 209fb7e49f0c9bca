#pragma once

#include "app/livemap/LiveMapFrame.h"
#include "platform/desktop/FrameClock.h"

#include <QWidget>

#include <functional>

namespace nookly {

// The scanning screen's picture of what has been found so far, redrawn at every
// frame of the shared clock while it is shown. It draws no text and takes no
// input; its plans and motion live as long as the view, so a new scan (a new
// screen) starts from a blank map.
class LiveMap : public QWidget {
public:
    using Source = std::function<LiveMapInput()>;

    explicit LiveMap(Source source, QWidget* parent = nullptr);
    ~LiveMap() override;

    QSize sizeHint() const override { return {640, 400}; }
    const LiveMapState& state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stopFrames();

    Source source_;
    LiveMapState state_;
    FrameClock::Id frame_ = 0;
};

} // namespace nookly
