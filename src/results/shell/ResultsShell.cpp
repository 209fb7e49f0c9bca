/*
 * Hosts the results phase. refresh tracks the model's view and whether anything is selected. A
 * change of view goes through showView, which replaces the screen and, when visible, cross-fades
 * using PageFade and two motions: `out_` fades the picture of the old screen, then `in_` brings in
 * the new one. The selection bar is created on demand and slid by `barIn_`. placeBar places it on
 * every frame and on resize, and deletes it once it has left. Escape is routed through escape().
 */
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
#include <QShortcut>

#include <cmath>

namespace nookly {

namespace {

// The springs for the old screen fading out, the new one fading in, the selection bar's slide, and
// the transaction that Escape opens.
constexpr Spring kFadeOut{0.14, 1.0};
constexpr Spring kFadeIn{0.28, 1.0};
constexpr Spring kBar{0.3, 1.0};
constexpr Spring kEscape{0.12, 1.0};
// The gap between the capsule's lower edge and the shell's bottom.
constexpr int kBarBottom = 22;

} // namespace

ResultsShell::ResultsShell(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    setObjectName(QStringLiteral("resultsShell"));
    bar_ = new TopBar(m_, std::move(openSettings), this);
    confirmations_ = std::make_unique<Confirmations>(m_, this);

    // Both fade motions drive the same step, which also decides when the second fade starts.
    out_.setOnFrame([this] { fadeStep(); });
    in_.setOnFrame([this] { fadeStep(); });
    barIn_.setOnFrame([this] { placeBar(); });

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With window context, Escape works wherever the focus sits within the window.
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escape(); });

    // `view_` is still empty here, so the first screen appears without a fade.
    refresh(Transaction{});
}

// `content_` is a QPointer, so deleting through it also leaves it null.
ResultsShell::~ResultsShell()
{
    // Screens and dialogs read the model until they go; go before the members.
    delete content_;
    confirmations_.reset();
}

void ResultsShell::escape()
{
    // A single Escape either closes the panel or clears the selection, never both. Running it
    // inside an animation lets observers animate the change.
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
    // The switch fades only when there was a screen before and the shell is visible.
    if (view_ != view)
        showView(view, view_.has_value() && isVisible());

    // The bar is never wanted over the list, even with a selection.
    const bool wanted = selected && view != AppModel::View3::list;
    if (wanted && !selection_) {
        selection_ = new SelectionBar(m_, this);
        // A new bar starts wholly below the bottom edge.
        barIn_.snap(0);
        selection_->show();
    }
    if (selection_) {
        selection_->raise();
        // When visible, the bar slides whenever its target actually changes, even after an
        // unanimated change. When hidden, it jumps straight to its target.
        const bool animate = isVisible() && (transaction.animated() || barIn_.target() != (wanted ? 1 : 0));
        if (animate)
            barIn_.animate(wanted ? 1 : 0, kBar);
        else
            barIn_.snap(wanted ? 1 : 0);
    }
    placeBar();
}

// Each call builds a new screen, so nothing carries over from a previous visit.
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
    // The list is the fallback for any value the switch does not return from.
    return new SafeList(m_, this);
}

void ResultsShell::showView(AppModel::View3 view, bool animate)
{
    // The leaving screen's picture fades out over the new one.
    fade_.begin(animate ? content_.data() : nullptr, *this, content_ ? content_->geometry() : QRect(),
                [this] { return out_.value(); });
    delete content_;
    view_ = view;
    content_ = makeContent(view);
    // The screen fills everything below the top bar; the height is clamped at 0 when the shell is
    // shorter than the bar.
    content_->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    content_->show();
    if (animate) {
        fade_.enter(*content_);
        // The old picture goes from 1 to 0. The new screen is held at 0 until fadeStep starts it.
        out_.snap(1);
        in_.snap(0);
        out_.animate(0, kFadeOut);
    } else {
        out_.snap(0);
        in_.snap(1);
    }
    // Stacking order from bottom to top: screen, top bar, fading picture, selection bar.
    bar_->raise();
    if (fade_.picture())
        fade_.picture()->raise();
    if (selection_)
        selection_->raise();
}

void ResultsShell::fadeStep()
{
    // The new screen starts to come in as the old one has all but gone.
    if (fade_.picture() && in_.target() < 1 && out_.value() < 0.05)
        in_.animate(1, kFadeIn);
    fade_.step(in_.value());
    // The fade ends only when both motions have settled and the new screen is fully in.
    if (out_.value() == out_.target() && in_.value() == in_.target() && in_.target() >= 1)
        fade_.finish(content_);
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
    // Example for a height of 800 and a hint of 80: restY = 800 − 22 − 64 = 714, so the capsule's
    // bottom sits at 714 + 16 + 48 = 778, which is 22 above the edge. outY = 816 puts the
    // capsule's top at 832, below the edge.
    const int y = int(std::lround(restY + (1 - t) * (outY - restY)));
    selection_->setGeometry((width() - s.width()) / 2, y, s.width(), s.height());
    const bool resting = t == barIn_.target(); // a settled motion reads its target exactly
    // The fade effect exists only while the bar moves, and is removed (Qt deletes it) once the bar
    // rests.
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
    // Once the bar has fully left, it is hidden and deleted; the QPointer then reads null.
    if (resting && barIn_.target() <= 0) {
        selection_->hide();
        selection_->deleteLater();
        selection_ = nullptr;
    }
}

void ResultsShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The top bar spans the full width. The screen and any fading picture share the area below it.
    bar_->setGeometry(0, 0, width(), TopBar::kHeight);
    if (content_)
        content_->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    if (fade_.picture())
        fade_.picture()->setGeometry(0, TopBar::kHeight, width(), std::max(0, height() - TopBar::kHeight));
    placeBar();
}

} // namespace nookly
