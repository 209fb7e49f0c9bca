#include "app/RootView.h"

#include "app/ResultsPage.h"
#include "app/Toast.h"
#include "app/scanning/ScanView.h"
#include "app/start/StartView.h"
#include "model/AppModel.h"
#include "style/Color.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace nookly {

namespace {

// The old page's picture over the new one while the fade runs.
class Snapshot : public QWidget {
public:
    Snapshot(const QPixmap& picture, const Animated& fade, QWidget* parent)
        : QWidget(parent), picture_(picture), fade_(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(1 - fade_.value());
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    const Animated& fade_;
};

} // namespace

RootView::RootView(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent),
      model_(model),
      openSettings_(std::move(openSettings)),
      observer_([this](const Transaction& t) { refresh(t); })
{
    fade_.snap(1);
    fade_.setOnFrame([this] { fadeStep(); });
    toast_ = new Toast(this);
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
    if (leavingView_)
        leavingView_->setGeometry(rect());
    toast_->place();
}

void RootView::refresh(const Transaction& transaction)
{
    observer_.clear();
    const auto [phase, toast] = observer_.track([&] { return std::pair{model_.phase(), model_.toast()}; });
    if (phase_ != int(phase))
        showPhase(int(phase), transaction);
    if (toast != (toast_->showing() ? std::optional<QString>(toast_->text()) : std::nullopt))
        toast_->show(toast, transaction);
}

void RootView::showPhase(int phase, const Transaction& transaction)
{
    const bool animate = phase_.has_value() && transaction.animated() && page_ && isVisible();
    if (leavingView_) {
        delete leavingView_;
        leavingView_ = nullptr;
    }
    if (animate) {
        leavingView_ = new Snapshot(page_->grab(), fade_, this);
        leavingView_->setGeometry(rect());
    }
    delete page_;
    entering_ = nullptr;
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
        entering_ = new QGraphicsOpacityEffect(page_);
        entering_->setOpacity(0);
        page_->setGraphicsEffect(entering_);
        leavingView_->show();
        leavingView_->raise();
        fade_.snap(0);
        fade_.set(1, transaction);
    } else {
        fade_.snap(1);
    }
    toast_->raise();
}

void RootView::fadeStep()
{
    const double t = fade_.value();
    if (entering_)
        entering_->setOpacity(std::clamp(t, 0.0, 1.0));
    if (leavingView_)
        leavingView_->update();
    if (t >= 0.999) {
        // The effect renders the page offscreen: only for the fade.
        if (page_ && entering_)
            page_->setGraphicsEffect(nullptr);
        entering_ = nullptr;
        delete leavingView_;
        leavingView_ = nullptr;
    }
}

} // namespace nookly
