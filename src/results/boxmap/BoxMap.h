#pragma once

#include "platform/desktop/FrameClock.h"
#include "platform/state/Observation.h"
#include "results/boxmap/MapAnim.h"
#include "results/boxmap/MapModel.h"
#include "results/boxmap/Step.h"

#include <QInputEvent>
#include <QWidget>

#include <memory>

namespace nookly {

// The zoomable box map of the current level. It draws through the shared frame
// clock only while something moves and sleeps otherwise; it turns the pointer
// into hover, selection, deletion requests, details and zooms, and answers the
// model's open requests and Back.
class BoxMap : public QWidget {
    Q_OBJECT
public:
    explicit BoxMap(MapModel& model, QWidget* parent = nullptr);
    ~BoxMap() override;

    // A click at `at` in a map of `size` (what a tap does).
    void click(QPointF at, QSizeF size);

    // Whether frames are being drawn; false at rest.
    bool running() const { return frame_ != 0; }
    const MapAnim& anim() const { return a_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void wake();
    bool frame(double now);
    StepResult advance(double now);
    void zoomChanged();
    void modelChanged();
    void openNode(const Node& node);
    void goBackOne();

    MapModel& m_;
    MapAnim a_;
    FrameClock::Id frame_ = 0;
    std::unique_ptr<Observer> observer_;
    MapWatch seen_;
    std::optional<QPointF> pressedAt_;
    const QInputEvent* clickEvent_ = nullptr; // the release being handled
};

} // namespace nookly
