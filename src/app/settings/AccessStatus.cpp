/*
 * An on/off indicator made of a 7 px dot and a word. Its fixed width is sized for the longer word
 * "Off", and paintEvent right-aligns whichever word is shown, with the dot 6 px before it. setOn
 * switches the colour and word, then repaints.
 */
#include "app/settings/AccessStatus.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

// Dot colour when on. When off, the accent colour is used.
constexpr std::uint32_t kGranted = 0x4CD27A;

} // namespace

AccessStatus::AccessStatus(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

QSize AccessStatus::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    // Dot 7 + gap 6 + width of "Off", plus 1 px for rounding. The height is one line of the font.
    return {int(std::ceil(7 + 6 + m.horizontalAdvance(QStringLiteral("Off")))) + 1, int(std::ceil(m.height()))};
}

void AccessStatus::setOn(bool on)
{
    // Always repaints, even when the value has not changed.
    on_ = on;
    update();
}

void AccessStatus::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    const QString text = on_ ? QStringLiteral("On") : QStringLiteral("Off");
    // Room is kept for the longer word; the shorter one hugs the row's trailing edge.
    const double left = width() - (13 + m.horizontalAdvance(text));
    painter.setPen(Qt::NoPen);
    painter.setBrush(on_ ? srgb(kGranted) : Color::accent.resolve());
    // The dot is centred on the middle of the widget.
    painter.drawEllipse(QRectF(left, mid - 3.5, 7, 7));
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    painter.drawText(QPointF(left + 13, mid + (m.ascent() - m.descent()) / 2), text);
}

} // namespace nookly
