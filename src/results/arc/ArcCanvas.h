#pragma once

#include "results/arc/ArcRenderer.h"
#include "results/arc/ArcState.h"
#include "platform/desktop/FrameClock.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace nookly {

// The arc view's drawing surface: draws frames from the shared frame clock
// (at most 60 a second) only while something moves, keeps the hover focus, and
// hands taps to its owner. The state lives as long as the canvas.
class ArcCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ArcCanvas(QWidget* parent = nullptr);
    ~ArcCanvas() override;

    ArcState arc;
    // Read at every frame: what the labels and the centre show of the model.
    std::function<ArcInfo()> info;
    // A single tap at a point of the canvas, with whether Ctrl was held.
    std::function<void(QPointF, bool cmd)> onTap;

    // Asks for frames until everything rests again.
    void redraw();
    // Whether frames are being drawn (the timeline runs).
    bool running() const { return running_; }
    long long framesDrawn() const { return frames_; }
    const ArcRenderer& renderer() const { return renderer_; }

    // The block under `p`, the nearest one when outlines overlap.
    std::optional<QString> hit(QPointF p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool tick(double now);
    // Nothing moves: stop asking the shared clock for frames.
    void rest();
    void hover(std::optional<QPointF> p);

    ArcRenderer renderer_;
    FrameClock::Id clock_ = 0;
    bool running_ = false;
    double lastFrame_ = -1;
    long long frames_ = 0;
    std::optional<QPointF> pressedAt_;
};

} // namespace nookly
