#pragma once

#include "results/arc/ArcCanvas.h"
#include "results/arc/ArcModel.h"
#include "platform/state/Observation.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace nookly {

// The results view of the arc: the toolbar (when given) above the canvas, and
// the details drawer (when given) over its top-right corner. It decides which
// nodes become blocks, follows the model, and turns hover, taps and Back into
// the model's actions; opening a folder, group or bucket and going back first
// play the exit. A new screen starts empty and every block grows in, so the
// shell makes one on each switch to the view.
class ArcScreen : public QWidget {
    Q_OBJECT
public:
    explicit ArcScreen(ArcModel& model, QWidget* toolbar = nullptr, QWidget* drawer = nullptr,
                       QWidget* parent = nullptr);
    // The program's form: the real model behind the view's port.
    explicit ArcScreen(std::unique_ptr<ArcModel> model, QWidget* toolbar = nullptr, QWidget* drawer = nullptr,
                       QWidget* parent = nullptr);
    ~ArcScreen() override;

    ArcCanvas& canvas() const { return *canvas_; }
    ArcState& arc() const { return canvas_->arc; }

    // The blocks of the current level (largest first, a bucket past 14).
    const QList<Node>& nodes() const { return shown_; }
    // The action of a plain click on a block (or on none).
    void click(const std::optional<QString>& id);
    // Reads the model again and answers what changed (the model's observer
    // calls it; tests of a plain model call it themselves).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tap(QPointF p, bool cmd);
    void leaveThen(std::function<void()> action);
    ArcInfo info() const;

    std::unique_ptr<ArcModel> owned_;
    ArcModel& m_;
    ArcCanvas* canvas_ = nullptr;
    QWidget* drawer_ = nullptr;
    Observer observer_;
    ArcWatch last_;
    QList<Node> shown_;
    double shownGB_ = 0;
};

} // namespace nookly
