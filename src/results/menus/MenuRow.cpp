/*
 * Paints menu rows as buttons. MenuRow lays an optional label widget inside 9 pt side spaces at a
 * fixed 30 pt height. While its HoverFollow amount is above zero, it fills a rounded backdrop
 * whose opacity scales with that amount. PickRow passes no label and paints its own content over
 * that backdrop: an indicator whose dot and ring cross-fade on an Animated on-amount, a title
 * elided to the space left, and a right-aligned size. Its setters return early on unchanged
 * values, so repeated calls from observers neither repaint nor restart the indicator's animation.
 */
#include "results/menus/MenuRow.h"

#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kHover{0.12, 1.0};
constexpr int kSide = 9;
constexpr int kHeight = 30;
constexpr double kIndicator = 11;
constexpr double kGap = 10;
constexpr double kMinSpace = 16;

} // namespace

MenuRow::MenuRow(std::function<void()> action, QWidget* label, QWidget* parent)
    : QAbstractButton(parent), label_(label), hover_(new HoverFollow(*this, kHover, [this] { update(); }))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    // A null action connects nothing, so the row still highlights on hover but a click does
    // nothing.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    if (label_) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kSide, 0, kSide, 0);
        row->setSpacing(0);
        // Without this the label would take the presses itself, and clicked would never fire for
        // clicks over the text.
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label_);
    }
}

QSize MenuRow::sizeHint() const
{
    // With no label the hint is only the two side spaces, 18 pt wide.
    const int inner = label_ ? label_->sizeHint().width() : 0;
    return {inner + 2 * kSide, kHeight};
}

QRectF MenuRow::labelRect() const
{
    return QRectF(rect()).adjusted(kSide, 0, -kSide, 0);
}

void MenuRow::paintEvent(QPaintEvent*)
{
    const double h = hover();
    // At zero hover nothing is drawn; PickRow calls this first and paints its content on top.
    if (h <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(continuousRect(QRectF(rect()), 7), faded(Color::ink, 0.07 * h));
}

PickRow::PickRow(bool on, std::optional<std::uint32_t> color, const QString& title, double gb, bool many,
                 std::function<void()> action, QWidget* parent)
    : MenuRow(std::move(action), nullptr, parent), on_(on), color_(color), title_(title), gb_(gb), many_(many),
      onAmount_(on ? 1 : 0, [this] { update(); })
{
    setAccessibleName(title);
    setCheckable(false);
}

void PickRow::setOn(bool on, const Transaction& transaction)
{
    if (on == on_)
        return;
    on_ = on;
    onAmount_.set(on ? 1 : 0, transaction);
    update();
}

void PickRow::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

void PickRow::setGB(double gb)
{
    if (gb == gb_)
        return;
    gb_ = gb;
    updateGeometry();
    update();
}

QString PickRow::sizeText() const
{
    return fmtGB(gb_);
}

double PickRow::dotDiameter() const
{
    // A coloured row keeps its 11 pt disc; a plain one shrinks from 11 pt when off to 7 pt when
    // on, e.g. 9 pt at onAmount 0.5.
    return color_ ? kIndicator : kIndicator - 4 * onAmount();
}

QSize PickRow::sizeHint() const
{
    const QFontMetricsF m(font());
    // The sum of side spaces (2 × 9), indicator, gap, title advance, gap, minimum space and the
    // size's tabular width, rounded up; setTitle and setGB call updateGeometry because this
    // changes with them.
    const double w = 2 * 9 + kIndicator + kGap + m.horizontalAdvance(title_) + kGap + kMinSpace +
                     tabularWidth(font(), sizeText());
    return {int(std::ceil(w)), 30};
}

void PickRow::paintEvent(QPaintEvent* event)
{
    MenuRow::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = labelRect();
    const double cy = inner.center().y();
    const double t = onAmount();

    // The indicator: a dot fading in (and, without a colour, shrinking to 7 pt)
    // under a ring fading out.
    const QRectF box(inner.left(), cy - kIndicator / 2, kIndicator, kIndicator);
    const QColor tone = color_ ? srgb(*color_) : QColor(Color::ink);
    if (t > 0) {
        const double d = dotDiameter();
        p.setPen(Qt::NoPen);
        p.setBrush(faded(tone, t));
        p.drawEllipse(QRectF(box.center() - QPointF(d, d) / 2, QSizeF(d, d)));
    }
    if (t < 1)
        strokeEllipseInside(p, box, 1.2, faded(color_ ? srgb(*color_) : QColor(Color::ink3), 1 - t));

    const QFontMetricsF m(font());
    // Centres the text between ascent and descent on the row's middle line.
    const double baseline = cy + (m.ascent() - m.descent()) / 2;
    const QString size = sizeText();
    const double sizeWidth = tabularWidth(font(), size);
    p.setFont(font());
    p.setPen(QColor(Color::ink3));
    drawTabular(p, QPointF(inner.right() - sizeWidth, baseline), size);

    const QColor off = many_ ? QColor(Color::ink3) : QColor(Color::ink2);
    p.setPen(mixed(off, Color::ink, t));
    const double titleLeft = box.right() + kGap;
    // The title gets what is left between the indicator and the size with its minimum space; the
    // clamp to zero covers rows too narrow for any title.
    const double room = inner.right() - sizeWidth - kMinSpace - titleLeft;
    p.drawText(QPointF(titleLeft, baseline), m.elidedText(title_, Qt::ElideRight, std::max(0.0, room)));
}

} // namespace nookly
