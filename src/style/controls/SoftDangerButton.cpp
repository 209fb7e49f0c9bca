/*
 * Builds and paints the red capsule for a destructive action. The constructor and setDetail fix
 * the widget at sizeHint, so the capsule is always exactly as wide as its content. sizeHint and
 * paintEvent walk the same layout from left to right: the side margin, the icon slot, a gap, the
 * title, then an optional gap and detail, and the side margin again. The two must change together.
 * Opacity is applied by the painter itself.
 */
#include "style/controls/SoftDangerButton.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kIconSize = 12;
constexpr double kGap = 7;
constexpr double kSide = 13;

// The icon slot's width for a 12 pt symbol, shared by sizeHint and paintEvent so the measured and
// drawn slots agree.
double iconWidth()
{
    return symbolSide(kIconSize);
}

} // namespace

SoftDangerButton::SoftDangerButton(Symbol icon, const QString& title, std::optional<QString> detail,
                                   std::function<void()> action, QWidget* parent)
    : HoverButton(parent), icon_(icon), detail_(std::move(detail))
{
    setText(title);
    setFont(uiFont(13));
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    // The text and font are set first because the hint measures them.
    setFixedSize(sizeHint());
}

void SoftDangerButton::setDetail(std::optional<QString> detail)
{
    detail_ = std::move(detail);
    // A new detail changes the width, so the size is fixed again before repainting.
    setFixedSize(sizeHint());
    update();
}

QSize SoftDangerButton::sizeHint() const
{
    double width = kSide + iconWidth() + kGap + QFontMetricsF(font()).horizontalAdvance(text()) + kSide;
    if (detail_)
        width += kGap + tabularWidth(font(), *detail_);
    // Rounded up so a fractional last pixel of text is never clipped.
    return {int(std::ceil(width)), 30};
}

void SoftDangerButton::setOpacity(double opacity)
{
    // An unchanged value skips the repaint.
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

void SoftDangerButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const QRectF face(rect());
    const double h = hover();
    // The fill's opacity runs from 0.07 to 0.12 as hover() goes from 0 to 1.
    p.fillPath(capsule(face), srgb(0xFF453A, 0.07 + 0.05 * h));
    strokeCapsuleInside(p, face, 0.5, srgb(0xFF453A, 0.18));

    const QColor ink = Color::dangerInk;
    double x = kSide;
    drawSymbol(p, QRectF(x, 0, iconWidth(), face.height()), icon_, kIconSize, ink);
    x += iconWidth() + kGap;
    const QFontMetricsF m(font());
    const double baseline = centredBaseline(m, face.top(), face.height());
    p.setFont(font());
    p.setPen(ink);
    p.drawText(QPointF(x, baseline), text());
    x += m.horizontalAdvance(text());
    if (detail_) {
        p.setPen(faded(ink, 0.65));
        drawTabular(p, QPointF(x + kGap, baseline), *detail_);
    }
}

} // namespace nookly
