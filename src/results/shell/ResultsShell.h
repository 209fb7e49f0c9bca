#pragma once

#include "model/AppModel.h"
#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"
#include "results/shell/SelectionBar.h"
#include "style/controls/PageFade.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;

namespace nookly {

class Confirmations;
class TopBar;

// The results phase: the top bar across the top, below it the screen of the
// model's view (the box map, the arc or the list), made afresh on every switch
// so each starts anew, the selection bar floating at the bottom while something
// is selected (not over the list), and the confirmations of every move to the
// Trash. Escape closes the clean-up panel when it shows, else clears the
// selection. It keeps no state of its own.
class ResultsShell : public QWidget {
    Q_OBJECT
public:
    ResultsShell(AppModel& model, std::function<void()> openSettings, QWidget* parent = nullptr);
    ~ResultsShell() override;

    TopBar* topBar() const { return bar_; }
    // The screen of the current view.
    QWidget* content() const { return content_; }
    // The selection bar while shown or still leaving; null otherwise.
    SelectionBar* selectionBar() const { return selection_; }
    // Whether the selection bar is meant to show (it may still be moving).
    bool selectionBarWanted() const { return barIn_.target() > 0.5; }
    Confirmations& confirmations() const { return *confirmations_; }
    // Whether a change of screen is still fading.
    bool switching() const { return out_.moving() || in_.moving(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const Transaction& transaction);
    void showView(AppModel::View3 view, bool animate);
    QWidget* makeContent(AppModel::View3 view);
    void fadeStep();
    void placeBar();
    void escape();

    AppModel& m_;
    TopBar* bar_;
    QPointer<QWidget> content_;
    std::optional<AppModel::View3> view_;
    PageFade fade_;
    Animated out_{0}; // the leaving picture's opacity
    Animated in_{1};  // the new screen's opacity
    QPointer<SelectionBar> selection_;
    QGraphicsOpacityEffect* barFade_ = nullptr;
    Animated barIn_{0}; // 0 below the bottom edge .. 1 in place
    std::unique_ptr<Confirmations> confirmations_;
    Observer observer_;
};

} // namespace nookly
