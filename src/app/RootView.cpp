/*
 * Shows the page for the model's current phase with the toast above it. An observer reruns refresh
 * whenever the phase or toast it read changes. On an animated change, showPhase hands the old page
 * to PageFade while progress_ springs from 0 to 1, and fadeStep moves the fade on each frame until
 * it ends near 1.
 */
#include "app/RootView.h"

#include "app/ResultsPage.h"
#include "app/Toast.h"
#include "app/scanning/ScanView.h"
#include "app/start/StartView.h"
#include "model/AppModel.h"
#include "style/Color.h"

#include <QPainter>

namespace nookly {

RootView::RootView(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent),
      model_(model),
      openSettings_(std::move(openSettings)),
      observer_([this](const Transaction& t) { refresh(t); })
{
    // Starts at 1, the settled end, before any page exists.
    progress_.snap(1);
    progress_.setOnFrame([this] { fadeStep(); });
    toast_ = new Toast(this);
    // An empty transaction shows the first page with no fade, since phase_ is still unset.
    refresh(Transaction{});
}

RootView::~RootView() = default;

void RootView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color::canvas.resolve());
}

void RootView::resizeEvent(QResizeEvent*)
{
    if (page_)
        page_->setGeometry(rect());
    if (fade_.picture())
        fade_.picture()->setGeometry(rect());
    toast_->place();
}

void RootView::refresh(const Transaction& transaction)
{
    observer_.clear();
    // Phase and toast are both read inside track, so a later change to either calls refresh again
    // with that change's transaction.
    const auto [phase, toast] = observer_.track([&] { return std::pair{model_.phase(), model_.toast()}; });
    if (phase_ != int(phase))
        showPhase(int(phase), transaction);
    // The toast is shown or hidden only when the wanted text differs from what is on screen; a
    // hidden toast compares as nullopt.
    if (toast != (toast_->showing() ? std::optional<QString>(toast_->text()) : std::nullopt))
        toast_->show(toast, transaction);
}

void RootView::showPhase(int phase, const Transaction& transaction)
{
    // There is no fade for the first page, for an unanimated change, when there is no old page, or
    // while the window is hidden.
    const bool animate = phase_.has_value() && transaction.animated() && page_ && isVisible();
    fade_.begin(animate ? page_.data() : nullptr, *this, rect(), [this] { return 1 - progress_.value(); });
    delete page_;
    phase_ = phase;
    switch (AppModel::Phase(phase)) {
    case AppModel::Phase::start:
        page_ = new StartView(model_, openSettings_, this);
        break;
    case AppModel::Phase::scanning:
        page_ = new ScanView(model_, this);
        break;
    case AppModel::Phase::results:
        page_ = makeResultsPage(model_, openSettings_, this);
        break;
    }
    page_->setGeometry(rect());
    page_->show();
    if (animate) {
        fade_.enter(*page_);
        // The fade's picture sits above the new page while progress_ runs from 0 to 1.
        fade_.picture()->raise();
        progress_.snap(0);
        progress_.set(1, transaction);
    } else {
        progress_.snap(1);
    }
    // Keeps the toast above both the new page and the fade's picture.
    toast_->raise();
}

void RootView::fadeStep()
{
    const double t = progress_.value();
    fade_.step(t);
    // Close to 1 the fade is finished rather than waiting for an exact 1.
    if (t >= 0.999)
        fade_.finish(page_);
}

} // namespace nookly
