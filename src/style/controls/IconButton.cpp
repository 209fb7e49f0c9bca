/*
 * A 30 pt hover button that draws a symbol, adds a faint disc behind it as the pointer arrives,
 * and runs an optional action on click.
 */
#include "style/controls/IconButton.h"

#include "style/Color.h"
#include "style/kit/Blend.h"

#include <QPainter>

namespace nookly {

IconButton::IconButton(Symbol symbol, const QString& tip, std::function<void()> action, QWidget* parent)
    : HoverButton(parent), symbol_(symbol)
{
    setToolTip(tip);
    setAccessibleName(tip);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    setFixedSize(30, 30);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    const double h = hover();
    // At rest no disc is drawn at all. Fully hovered, its ink reaches 0.08 alpha; halfway, it is
    // 0.04.
    if (h > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(faded(Color::ink, 0.08 * h));
        p.drawEllipse(face);
    }
    // The symbol's colour blends from ink2 to ink with the same hover amount, so the disc and the
    // symbol fade together.
    drawSymbol(p, face, symbol_, 14, mixed(Color::ink2, Color::ink, h));
}

} // namespace nookly
