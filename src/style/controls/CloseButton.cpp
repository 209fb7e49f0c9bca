/*
 * A 28 pt close button: a filled circle behind a cross, which darkens and inks up as the hover
 * amount rises. Any action given runs on each click.
 */
#include "style/controls/CloseButton.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Symbol.h"

#include <QPainter>

namespace nookly {

CloseButton::CloseButton(std::function<void()> action, QWidget* parent) : HoverButton(parent)
{
    setToolTip(QStringLiteral("Close"));
    setAccessibleName(QStringLiteral("Close"));
    // A null action connects nothing, so a click only emits clicked.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    setFixedSize(28, 28);
}

void CloseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    const double h = hover();
    p.setPen(Qt::NoPen);
    // The fill's alpha goes from 0.08 at rest to 0.14 when fully hovered, for example 0.11 at
    // hover 0.5.
    p.setBrush(faded(Color::ink, 0.08 + 0.06 * h));
    p.drawEllipse(face);
    drawSymbol(p, face, "xmark", 11, mixed(Color::ink2, Color::ink, h), QFont::DemiBold);
}

} // namespace nookly
