/*
 * A single line of path text in a fixed 13 px monospaced font. When it is wider than the widget it
 * is elided in the middle, and it is drawn vertically centred in a muted ink colour.
 */
#include "app/scanning/PathText.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

QFont monoFont()
{
    // If this family is missing, the Monospace style hint lets Qt fall back to another fixed-pitch
    // font.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

} // namespace

PathText::PathText(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathText::setText(const QString& text)
{
    // An unchanged text does not schedule a repaint.
    if (text == text_)
        return;
    text_ = text;
    update();
}

QString PathText::shownText() const
{
    // Elides to the widget's current width, so the visible part changes on resize while text()
    // keeps the full string.
    return QFontMetricsF(monoFont()).elidedText(text_, Qt::ElideMiddle, width());
}

QSize PathText::sizeHint() const
{
    // The height is one line of the mono font. The width of 200 is only a preference, because the
    // policy is Expanding.
    return {200, int(std::ceil(QFontMetricsF(monoFont()).height()))};
}

void PathText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = monoFont();
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink3.resolve());
    painter.drawText(QPointF(0, centredBaseline(m, 0, height())), shownText());
}

} // namespace nookly
