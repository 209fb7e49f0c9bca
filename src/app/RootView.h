#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;

namespace nookly {

class AppModel;
class Toast;

// The main window's content: the canvas colour, the page of the model's phase
// and the toast on top. Every phase change makes a new page (a page never
// outlives its phase, so a new scan starts with a fresh map) and cross-fades
// to it with the spring of the change.
class RootView : public QWidget {
public:
    RootView(AppModel& model, std::function<void()> openSettings, QWidget* parent = nullptr);
    ~RootView() override;

    QWidget* page() const { return page_; }
    Toast* toast() const { return toast_; }
    bool fading() const { return fade_.moving(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const Transaction& transaction);
    void showPhase(int phase, const Transaction& transaction);
    void fadeStep();

    AppModel& model_;
    std::function<void()> openSettings_;
    Observer observer_;
    std::optional<int> phase_;
    QPointer<QWidget> page_;
    QPixmap leaving_; // the page that left, while it fades out
    QWidget* leavingView_ = nullptr;
    QGraphicsOpacityEffect* entering_ = nullptr;
    Animated fade_; // 0 the old page .. 1 the new one
    Toast* toast_ = nullptr;
};

} // namespace nookly
