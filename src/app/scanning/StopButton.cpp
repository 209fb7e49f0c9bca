/*
 * The Stop capsule button. It sizes itself once from its label with 14 px padding, takes no focus,
 * and paints a faint fill, an inner outline and the label the same way in every state.
 */
#include "app/scanning/StopButton.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

StopButton::StopButton(QWidget* parent) : QAbstractButton(parent)
{
    setText(QStringLiteral("Stop"));
    setFocusPolicy(Qt::NoFocus);
    // The size is fixed from the label set just above, so a later setText would not resize it.
    setFixedSize(sizeHint());
}

QSize StopButton::sizeHint() const
{
    const double w = QFontMetricsF(uiFont(13)).horizontalAdvance(text());
    // 14 px on each side of the text. Example: 28 px of text gives a 56×30 button.
    return {int(std::ceil(14 + w + 14)), 30};
}

void StopButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::ink.opacity(0.06).resolve());
    strokeCapsuleInside(painter, r, 1, Color::ink.opacity(0.12).resolve());
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    // The label starts at the left padding, with the baseline centred over the full height.
    painter.drawText(QPointF(14, centredBaseline(m, 0, r.height())), text());
}

} // namespace nookly
