/*
 * The bottom bar: a glass capsule with "<n> selected · <size>" and a Move to Trash button.
 * `setChosen` stores the count and size, enables or dims the button, resizes the bar to `sizeHint`
 * and puts the button at the right. `paintEvent` blurs what lies behind, fills the glass and draws
 * the two text parts side by side.
 */
#include "results/list/SafeListBar.h"

#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/controls/SoftDangerButton.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kLead = 22;
constexpr double kTrail = 8;
constexpr double kVertical = 8;
constexpr double kGap = 18;

// `sizeHint` and `paintEvent` share this text, so the measured width matches what is drawn.
QString countPart(size_t count)
{
    return QString::number(qulonglong(count)) + QStringLiteral(" selected · ");
}

} // namespace

SafeListBar::SafeListBar(std::function<void()> move, QWidget* parent)
    : QWidget(parent), backdrop_(new Backdrop(this))
{
    button_ = new SoftDangerButton("trash", QStringLiteral("Move to Trash"), std::nullopt, std::move(move), this);
    // The bar starts at zero: disabled, dimmed and sized.
    setChosen(0, 0);
}

void SafeListBar::setChosen(size_t count, double gb)
{
    count_ = count;
    gb_ = gb;
    button_->setEnabled(count > 0);
    button_->setOpacity(count > 0 ? 1.0 : 0.45);
    const QSize size = sizeHint();
    resize(size);
    // The button sits `kTrail` from the right edge and `kVertical` from the top.
    button_->move(int(size.width() - kTrail - button_->width()), int(kVertical));
    update();
}

QString SafeListBar::text() const
{
    return countPart(count_) + fmtGB(gb_);
}

QSize SafeListBar::sizeHint() const
{
    const QFont font = uiFont(13);
    const double textWidth = tabularWidth(font, countPart(count_)) + tabularWidth(font, fmtGB(gb_));
    // Width is lead 22 + both text parts + gap 18 + the button + trail 8. Height is the button's
    // plus 8 above and below.
    const double width = kLead + textWidth + kGap + button_->width() + kTrail;
    return {int(std::ceil(width)), int(button_->height() + 2 * kVertical)};
}

void SafeListBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    // The glass: the rows passing behind, blurred, under its fill.
    backdrop_->capture(p, capsule(face));
    backdrop_->paint(p);
    fillGlass(p, capsule(face));

    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    const double baseline = centredBaseline(m, face.top(), face.height());
    p.setFont(font);
    p.setPen(QColor(Color::ink2));
    // The size is drawn where the count's text ended.
    const double x = drawTabular(p, QPointF(kLead, baseline), countPart(count_));
    p.setPen(QColor(Color::ink));
    drawTabular(p, QPointF(x, baseline), fmtGB(gb_));
}

} // namespace nookly
