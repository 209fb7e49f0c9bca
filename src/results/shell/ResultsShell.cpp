#include "results/shell/ResultsShell.h"

#include "results/shell/Confirmations.h"
#include "results/shell/MapScreen.h"
#include "results/shell/SelectionBar.h"
#include "results/shell/TopBar.h"
#include "results/arc/AppModelArc.h"
#include "results/arc/ArcScreen.h"
#include "results/drawer/Drawer.h"
#include "results/list/SafeList.h"
#include "results/toolbar/Controls.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QShortcut>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kFadeOut{0.14, 1.0};
constexpr Spring kFadeIn{0.28, 1.0};
constexpr Spring kBar{0.3, 1.0};
constexpr Spring kEscape{0.12, 1.0};
constexpr int kBarBottom = 22;

// The leaving screen's picture over the new one while it fades out; it takes
// no clicks.
class Picture : public QWidget {
public:
    Picture(const QPixmap& picture, const Animated& opacity, QWidget* parent)
        : QWidget(parent), picture_(picture), opacity_(opacity)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setOpacity(std::clamp(opacity_.value(), 0.0, 1.0));
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    const Animated& opacity_;
};

} // namespace

ResultsShell::ResultsShell(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    setObjectName(QStringLiteral("resultsShell"));
    bar_ = new TopBar(m_, std::move(openSettings), this);
    confirmations_ = std::make_unique<Confirmations>(m_, this);

    out_.setOnFrame([this] { fadeStep(); });
    in_.setOnFrame([this] { fadeStep(); });
    barIn_.setOnFrame([this] { placeBar(); });

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escape(); });

    refresh(Transaction{});
}

ResultsShell::~ResultsShell()
{
    // Screens and dialogs read the model until they go; go before the members.
    delete content_;
    confirmations_.reset();
}

void ResultsShell::escape()
{
    withAnimation(kEscape, [this] {
        if (m_.cleanup.peek()) {
            m_.cleanup = false;
            return;
        }
        m_.clearSelection();
    });
}

void ResultsShell::refresh(const Transaction& transaction)
{
    observer_.clear();
    const auto [view, selected] =
        observer_.track([&] { return std::pair{m_.view.get(), !m_.selection.get().isEmpty()}; });
    if (view_ != view)
        showView(view, view_.has_value() && isVisible());

    const bool wanted = selected && view != AppModel::View3::list;
    if (wanted && !selection_) {
        selection_ = new SelectionBar(m_, this);
        barIn_.snap(0);
        selection_->show();
    }
    if (selection_) {
        selection_->raise();
        const bool animate = isVisible() && (transaction.animated() || barIn_.target() != (wanted ? 1 : 0));
        if (animate)
            barIn_.animate(wanted ? 1 : 0, kBar);
        else
            barIn_.snap(wanted ? 1 : 0);
    }
    placeBar();
}

QWidget* ResultsShell::makeContent(AppModel::View3 view)
{
    switch (view) {
    case AppModel::View3::map:
        return new MapScreen(m_, this);
    case AppModel::View3::arc: {
        auto* arc = new ArcScreen(std::make_unique<AppModelArc>(m_), new Controls(m_), nullptr, this);
        // The drawer covers the whole screen, so a click anywhere beside its panel closes it.
        new Drawer(m_, arc);
        return arc;
    }
    case AppModel::View3::list:
        break;
    }
    return new SafeList(m_, this);
}

void ResultsShell::showView(AppModel::View3 view, bool animate)
{
    delete leaving_;
    leaving_ = nullptr;
    if (animate && content_) {
        leaving_ = new Picture(content_->grab(), out_, this);
        leaving_->setGeometry(content_->geometry());
    }
    delete content_;
    entering_ = nullptr;
    view_ = view;
    content_ = makeContent(view);
    content_->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    content_->show();
    if (animate) {
        entering_ = new QGraphicsOpacityEffect(content_);
        entering_->setOpacity(0);
        content_->setGraphicsEffect(entering_);
        leaving_->show();
        out_.snap(1);
        in_.snap(0);
        out_.animate(0, kFadeOut);
    } else {
        out_.snap(0);
        in_.snap(1);
    }
    bar_->raise();
    if (leaving_)
        leaving_->raise();
    if (selection_)
        selection_->raise();
}

void ResultsShell::fadeStep()
{
    // The new screen starts to come in as the old one has all but gone.
    if (leaving_ && in_.target() < 1 && out_.value() < 0.05)
        in_.animate(1, kFadeIn);
    if (leaving_)
        leaving_->update();
    if (entering_)
        entering_->setOpacity(std::clamp(in_.value(), 0.0, 1.0));
    if (out_.value() == out_.target() && in_.value() == in_.target() && in_.target() >= 1) {
        // The effect renders the screen off-screen: only for the fade.
        if (content_ && entering_)
            content_->setGraphicsEffect(nullptr);
        entering_ = nullptr;
        if (leaving_) {
            leaving_->deleteLater();
            leaving_ = nullptr;
        }
    }
}

void ResultsShell::placeBar()
{
    if (!selection_)
        return;
    const double t = barIn_.value();
    const QSize s = selection_->sizeHint();
    const int room = SelectionBar::shadowRoom;
    const int restY = height() - kBarBottom - (s.height() - room);
    const int outY = height() + room; // the capsule wholly below the edge
    const int y = int(std::lround(restY + (1 - t) * (outY - restY)));
    selection_->setGeometry((width() - s.width()) / 2, y, s.width(), s.height());
    const bool resting = t == barIn_.target(); // a settled motion reads its target exactly
    if (!resting && !barFade_) {
        barFade_ = new QGraphicsOpacityEffect(selection_);
        selection_->setGraphicsEffect(barFade_);
    }
    if (barFade_) {
        if (resting) {
            selection_->setGraphicsEffect(nullptr);
            barFade_ = nullptr;
        } else {
            barFade_->setOpacity(std::clamp(t, 0.0, 1.0));
        }
    }
    if (resting && barIn_.target() <= 0) {
        selection_->hide();
        selection_->deleteLater();
        selection_ = nullptr;
    }
}

void ResultsShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bar_->setGeometry(0, 0, width(), TopBar::kHeight);
    if (content_)
        content_->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    if (leaving_)
        leaving_->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    placeBar();
}

} // namespace nookly
