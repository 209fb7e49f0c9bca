/*
 * Builds the box-map results screen and drives the clean-up panel from the model's `cleanup` flag.
 * The constructor stacks the hero, toolbar and map in a column, adds the drawer and the click
 * catcher above them, and runs refresh once; because refresh re-tracks `cleanup`, every later
 * change to it calls refresh again. refresh shows or hides the catcher and sets the target of
 * `panelIn_`. placePanel runs on every frame of that motion and on resize: it positions the panel
 * from the motion's value, fades it while it moves, and deletes it once it has fully left.
 */
#include "results/shell/MapScreen.h"

#include "results/shell/MapHero.h"
#include "model/AppModel.h"
#include "model/Springs.h"
#include "results/boxmap/AppModelMap.h"
#include "results/boxmap/BoxMap.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/drawer/Drawer.h"
#include "results/toolbar/Controls.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace nookly {

namespace {

// The panel moves with this spring only when the change that caused it was animated, whatever
// spring that change itself carried.
constexpr Spring kPanel{0.34, 1.0};

// The layer over the whole screen while the clean-up panel shows: invisible,
// yet a click on it closes the panel and reaches nothing below.
class ClickCatcher : public QWidget {
public:
    ClickCatcher(AppModel& model, QWidget* parent) : QWidget(parent), m_(model)
    {
        // Paints nothing of its own and starts hidden; refresh shows it, stretches it over the
        // screen and raises it.
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting keeps the press from reaching any widget below. The write happens inside an
        // animation, so refresh sees an animated transaction and the panel slides out.
        event->accept();
        withAnimation(closeCleanupSpring, [this] { m_.cleanup = false; });
    }
    // Releases, double-clicks and wheel turns are swallowed too, so the layer covers the map
    // completely.
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }

private:
    AppModel& m_;
};

} // namespace

MapScreen::MapScreen(AppModel& model, QWidget* parent)
    : QWidget(parent),
      m_(model),
      port_(std::make_unique<AppModelMap>(model)),
      observer_([this](const Transaction& t) { refresh(t); })
{
    setObjectName(QStringLiteral("mapScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 26, 32, 32);
    column->setSpacing(20);
    hero_ = new MapHero(m_, this);
    controls_ = new Controls(m_, this);
    map_ = new BoxMap(*port_, this);
    column->addWidget(hero_);
    column->addWidget(controls_);
    column->addWidget(map_, 1);

    drawer_ = new Drawer(m_, this);
    catcher_ = new ClickCatcher(m_, this);
    // Every frame of the panel's motion moves and fades the panel again.
    panelIn_.setOnFrame([this] { placePanel(); });
    // A first, unanimated pass that also starts tracking `cleanup`.
    refresh(Transaction{});
}

// Members are destroyed before the QWidget base deletes its children, so without this the map
// would still exist after `port_` was gone.
MapScreen::~MapScreen()
{
    // The map reads its port until it goes.
    delete map_;
}

void MapScreen::refresh(const Transaction& transaction)
{
    observer_.clear();
    // Clearing and tracking again on each pass keeps exactly one dependency on `cleanup`.
    const bool shown = observer_.track([&] { return m_.cleanup.get(); });
    const Transaction how = transaction.animated() ? Transaction{kPanel} : Transaction{};
    if (shown) {
        catcher_->setGeometry(rect());
        catcher_->show();
        catcher_->raise();
        // A new panel is made when there is none or when the current one is on its way out (target
        // below 1). A panel that was leaving is thrown away, and the new one starts at 0, past the
        // trailing edge. Reopening during an exit therefore gives fresh choices rather than
        // reversing the old panel.
        if (!panel_ || panelIn_.target() < 1) {
            if (panel_)
                panel_->deleteLater();
            panel_ = makePanel();
            panelIn_.snap(0);
        }
        panel_->show();
        panel_->raise();
        panelIn_.set(1, how);
    } else {
        catcher_->hide();
        if (panel_)
            panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        panelIn_.set(0, how);
    }
    // Place the panel now, so its geometry is right before the first frame arrives.
    placePanel();
}

QWidget* MapScreen::makePanel()
{
    // A new panel each time: closing it discards its choices.
    return new CleanupPanel(m_, this);
}

void MapScreen::placePanel()
{
    if (!panel_)
        return;
    const double t = panelIn_.value();
    // Worked example for a width of 1200: restX = 1200 − 24 − 372 = 804. At t = 0, x = 804 + 396 =
    // 1200, which is just past the edge. At t = 0.5, x = 1002. At t = 1, x = 804.
    const int restX = width() - panelEdge - panelWidth;
    const int x = int(std::lround(restX + (1 - t) * (width() - restX)));
    panel_->setGeometry(x, panelEdge, panelWidth, std::max(0, height() - 2 * panelEdge));
    // The opacity effect exists only while the panel moves. Once the panel has settled at 1, it is
    // removed (Qt deletes the removed effect), so a panel at rest draws without it.
    if (t < 1 && !panelFade_) {
        panelFade_ = new QGraphicsOpacityEffect(panel_);
        panel_->setGraphicsEffect(panelFade_);
    }
    if (panelFade_) {
        if (t >= 1 && t == panelIn_.target()) {
            panel_->setGraphicsEffect(nullptr);
            panelFade_ = nullptr;
        } else {
            panelFade_->setOpacity(std::clamp(t, 0.0, 1.0));
        }
    }
    // Gone once it has left.
    if (panelIn_.target() <= 0 && t == panelIn_.target()) {
        panel_->deleteLater();
        panel_ = nullptr;
        panelFade_ = nullptr;
    }
}

void MapScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The catcher must keep covering the whole screen, and the panel's resting x depends on the
    // width.
    catcher_->setGeometry(rect());
    placePanel();
}

} // namespace nookly
