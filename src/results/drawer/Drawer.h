#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace nookly {

class AppModel;
class DrawerPanel;

// The details drawer: whatever node the model's `drawer` holds, in a panel at
// the trailing edge of the area it covers (its parent's whole area). While a
// node is shown, a click anywhere in that area outside the panel only closes
// the drawer. Another node makes the old panel slide out and the new one slide
// in; none makes the panel slide out. It keeps no copy of the model's state.
class Drawer : public QWidget {
    Q_OBJECT
public:
    explicit Drawer(AppModel& model, QWidget* parent);
    ~Drawer() override;

    // The panel of the shown node (null when none), and those still leaving.
    DrawerPanel* panel() const;
    int leaving() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Shown;
    void refresh(const Transaction& transaction);
    void place(Shown& shown);
    void settle();

    AppModel& m_;
    std::vector<std::unique_ptr<Shown>> panels_; // the last one is current unless it is leaving
    Observer observer_;
};

} // namespace nookly
