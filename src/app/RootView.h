#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"
#include "style/controls/PageFade.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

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
    bool fading() const { return progress_.moving(); }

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
    PageFade fade_;
    Animated progress_; // 0 the old page .. 1 the new one
    Toast* toast_ = nullptr;
};

} // namespace nookly
