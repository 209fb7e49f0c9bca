/*
 * Sizes and paints a neutral capsule around one line of title text, with a hover-blended fill.
 */
#include "style/controls/TextButton.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

TextButton::TextButton(const QString& title, std::optional<QString> tip, std::function<void()> action,
                       QWidget* parent)
    : HoverButton(parent)
{
    setText(title);
    setFont(uiFont(13));
    if (tip)
        setToolTip(*tip);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    // The size is fixed from the hint, which needs the text and font already set.
    setFixedSize(sizeHint());
}

QSize TextButton::sizeHint() const
{
    // Width is the title's advance plus 13 on each side, rounded up: a title 60.4 wide gives 87.
    return {int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()) + 2 * 13)), 32};
}

void TextButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    // hover() picks how far the fill sits between the two track colours.
    p.fillPath(capsule(face), mixed(Color::track, Color::trackHover, hover()));
    strokeCapsuleInside(p, face, 0.5, Color::ink.opacity(0.1));
    p.setPen(QColor(Color::ink));
    p.setFont(font());
    const QFontMetricsF m(font());
    // The x of 13 matches the side margin counted in sizeHint.
    p.drawText(QPointF(13, centredBaseline(m, face.top(), face.height())), text());
}

} // namespace nookly
