/*
 * Lays out a trail of titles as text crumbs split by chevrons, follows the pointer over the links
 * and reports a click on one through `go_`. `setTrail` replaces the titles, makes one hover
 * animation per crumb and calls `layoutCrumbs`; the size hint, the hit test and painting all read
 * the rectangles that layout leaves. Mouse moves and leaving pass through `setHover`, which
 * animates the old crumb down and the new one up. A click counts only when press and release land
 * on the same link, and everything painted is faded by the presence's shown fraction.
 */
#include "results/toolbar/Breadcrumbs.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kHover{0.12, 1.0};
constexpr double kSpacing = 6;
constexpr double kHeight = 26;
constexpr double kLinkHeight = 24;
constexpr double kLinkSide = 6;
constexpr double kChevron = 9;

QFont linkFont() { return uiFont(13); }
QFont currentFont() { return uiFont(13, QFont::Medium); }

} // namespace

Breadcrumbs::Breadcrumbs(std::function<void(int)> go, QWidget* parent)
    : QWidget(parent), go_(std::move(go)), presence_(*this)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Breadcrumbs::setPresent(bool present, const Transaction& transaction)
{
    // A leaving trail is only a picture: its links no longer answer.
    if (presence_.set(present, transaction) && !present)
        setHover(std::nullopt);
}

void Breadcrumbs::setTrail(const QStringList& titles)
{
    if (titles == titles_)
        return;
    titles_ = titles;
    hoverAmount_.clear();
    for (qsizetype i = 0; i < titles_.size(); ++i)
        hoverAmount_.push_back(std::make_unique<Animated>(0, [this] { update(); }));
    // Old hover and press indices could point past the new trail or at a different crumb, so both
    // are dropped.
    hover_.reset();
    pressed_.reset();
    layoutCrumbs();
    updateGeometry();
    update();
}

void Breadcrumbs::layoutCrumbs()
{
    rects_.clear();
    // The link's side space is laid out at -6 pt, so its text lines up with
    // the chevrons as if it had none and only the hover capsule reaches out.
    double x = kLinkSide;
    const double chevron = symbolSide(kChevron);
    // Worked example with a chevron side c and widths 20 and 30: the first rect starts at 6 and x
    // moves to 32; the second starts at 38 + c and x ends at 74 + c.
    for (qsizetype i = 0; i < titles_.size(); ++i) {
        if (i > 0)
            x += chevron + kSpacing;
        const bool last = i == titles_.size() - 1;
        const double w = QFontMetricsF(last ? currentFont() : linkFont()).horizontalAdvance(titles_[i]);
        rects_.push_back(QRectF(x, 0, w, kHeight));
        x += w + kSpacing;
    }
    // The trailing gap is taken back and the 6 pt side added, so the example is ceil(74 + c) wide.
    // An empty trail gives 6 − 6 + 6 = 6.
    natural_ = QSize(int(std::ceil(x - kSpacing + kLinkSide)), int(kHeight));
}

QSize Breadcrumbs::sizeHint() const
{
    return natural_;
}

// `at` throws on an index outside the trail rather than reading past it.
QRectF Breadcrumbs::crumbRect(int index) const
{
    return rects_.at(size_t(index));
}

double Breadcrumbs::hoverAmount(int index) const
{
    return hoverAmount_.at(size_t(index))->value();
}

std::optional<int> Breadcrumbs::linkAt(QPointF pos) const
{
    // `i + 1 <` leaves out the last crumb, the current level, so it is never hit or hovered.
    for (int i = 0; i + 1 < int(rects_.size()); ++i) {
        const QRectF r = rects_[size_t(i)];
        // The hit area is the hover capsule: the text widened 6 pt on each side, 24 pt tall and
        // centred in 26, so its top is at 1.
        const QRectF capsuleRect(r.left() - kLinkSide, (kHeight - kLinkHeight) / 2, r.width() + 2 * kLinkSide,
                                 kLinkHeight);
        if (capsule(capsuleRect).contains(pos))
            return i;
    }
    return std::nullopt;
}

void Breadcrumbs::setHover(std::optional<int> index)
{
    if (index == hover_)
        return;
    // The previous link fades out while the new one fades in, each on its own animation.
    if (hover_)
        hoverAmount_[size_t(*hover_)]->animate(0, kHover);
    hover_ = index;
    if (hover_)
        hoverAmount_[size_t(*hover_)]->animate(1, kHover);
    setCursor(hover_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Breadcrumbs::mouseMoveEvent(QMouseEvent* event)
{
    setHover(linkAt(event->position()));
}

void Breadcrumbs::leaveEvent(QEvent*)
{
    setHover(std::nullopt);
}

void Breadcrumbs::mousePressEvent(QMouseEvent* event)
{
    // Another button clears the pressed link, so its release can never trigger `go_`.
    pressed_ = event->button() == Qt::LeftButton ? linkAt(event->position()) : std::nullopt;
}

void Breadcrumbs::mouseReleaseEvent(QMouseEvent* event)
{
    const auto at = linkAt(event->position());
    // The press is copied and cleared before the call, so nothing stale is left whatever `go_`
    // does to this widget.
    const auto pressed = pressed_;
    pressed_.reset();
    if (pressed && at == pressed && go_)
        go_(*pressed); // may rebuild the trail: nothing of it is used after
}

void Breadcrumbs::paintEvent(QPaintEvent*)
{
    const double shown = presence_.shown();
    // A fully hidden trail draws nothing at all.
    if (shown <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(shown);
    const double chevron = symbolSide(kChevron);
    for (int i = 0; i < int(rects_.size()); ++i) {
        const QRectF r = rects_[size_t(i)];
        const bool last = i == int(rects_.size()) - 1;
        if (i > 0)
            drawSymbol(p, QRectF(r.left() - kSpacing - chevron, (kHeight - chevron) / 2, chevron, chevron),
                       "chevron.right", kChevron, Color::ink3, QFont::DemiBold);
        const QFont font = last ? currentFont() : linkFont();
        const QFontMetricsF m(font);
        QColor ink = Color::ink;
        if (!last) {
            const double h = hoverAmount(i);
            const QRectF capsuleRect(r.left() - kLinkSide, (kHeight - kLinkHeight) / 2, r.width() + 2 * kLinkSide,
                                     kLinkHeight);
            // As h goes from 0 to 1 the capsule fades in and the text moves from `ink2` to `ink`;
            // at 0 only the `ink2` text is drawn.
            if (h > 0)
                p.fillPath(capsule(capsuleRect), faded(Color::track, h));
            ink = mixed(Color::ink2, Color::ink, h);
        }
        p.setFont(font);
        p.setPen(ink);
        // The baseline centres the text's ascent-to-descent box in the 26 pt row.
        p.drawText(QPointF(r.left(), (kHeight + m.ascent() - m.descent()) / 2), titles_[i]);
    }
}

} // namespace nookly
