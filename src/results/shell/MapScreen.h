#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Observation.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;

namespace nookly {

class AppModel;
class AppModelMap;
class BoxMap;
class Controls;
class Drawer;
class MapHero;

// The results as a box map: the free-space headline with "Clean up", the
// toolbar and the map in a column, the details drawer over them, and while the
// model's `cleanup` is set, the clean-up panel sliding in at the trailing edge
// over a layer that takes every click elsewhere on the screen and only closes
// the panel. It keeps no state of its own.
class MapScreen : public QWidget {
    Q_OBJECT
public:
    explicit MapScreen(AppModel& model, QWidget* parent = nullptr);
    ~MapScreen() override;

    MapHero* hero() const { return hero_; }
    Controls* controls() const { return controls_; }
    BoxMap* boxMap() const { return map_; }
    Drawer* drawer() const { return drawer_; }
    // The click-catching layer and the panel while shown (or still leaving).
    QWidget* catcher() const { return catcher_; }
    QWidget* cleanupPanel() const { return panel_; }

    static constexpr int panelWidth = 372;
    static constexpr int panelEdge = 24;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const Transaction& transaction);
    void placePanel();
    QWidget* makePanel();

    AppModel& m_;
    std::unique_ptr<AppModelMap> port_;
    MapHero* hero_;
    Controls* controls_;
    BoxMap* map_;
    Drawer* drawer_;
    QWidget* catcher_;
    QPointer<QWidget> panel_;
    QGraphicsOpacityEffect* panelFade_ = nullptr;
    Animated panelIn_; // 0 out past the trailing edge .. 1 in place
    Observer observer_;
};

} // namespace nookly
