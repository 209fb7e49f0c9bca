/*
 * Draws a short text on a faint, thinly outlined capsule whose fixed size comes from the text's
 * width.
 */
#include "results/drawer/Pill.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

QFont pillFont() { return uiFont(12, QFont::Medium); }

} // namespace

Pill::Pill(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize Pill::sizeHint() const
{
    // Allows 11 pt of padding on each side. The text is drawn at x = 11 to match.
    return {int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(text_) + 22)), 28};
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    p.fillPath(capsule(face), QColor(Color::ink.opacity(0.08)));
    // The outline is stroked inside the face so it stays within the widget's rectangle.
    strokeCapsuleInside(p, face, 0.5, Color::ink.opacity(0.1));
    const QFontMetricsF m(pillFont());
    p.setFont(pillFont());
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(11, centredBaseline(m, 0, 28)), text_);
}

} // namespace nookly
