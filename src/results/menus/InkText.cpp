/*
 * A one-line text widget whose setters record their state and ask for only the relayout or repaint
 * that state needs. sizeHint measures the text, tabular or plain, in the widget's font. paintEvent
 * elides when the widget is narrower than the text, places the result by the horizontal alignment
 * and centres the baseline vertically. The widget lets mouse events through, so it can sit inside
 * a clickable row.
 */
#include "results/menus/InkText.h"

#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QEvent>
#include <QPainter>

#include <cmath>

namespace nookly {

InkText::InkText(const QString& text, const QFont& font, Color color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color)
{
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Clicks land on whatever lies beneath, such as the row holding the text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InkText::setText(const QString& text)
{
    // Equal text costs nothing; new text can change the natural width.
    if (text == text_)
        return;
    text_ = text;
    updateGeometry();
    update();
}

void InkText::setColor(Color color)
{
    // Colour never changes size, so only a repaint.
    if (color == color_)
        return;
    color_ = color;
    update();
}

void InkText::setAlignment(Qt::Alignment alignment)
{
    // The size hint ignores alignment, so no new geometry is asked for.
    alignment_ = alignment;
    update();
}

void InkText::setElide(bool elide)
{
    elide_ = elide;
    updateGeometry();
}

void InkText::setTabular(bool tabular)
{
    tabular_ = tabular;
    updateGeometry();
    update();
}

QSize InkText::sizeHint() const
{
    const QFontMetricsF m(font());
    const double w = tabular_ ? tabularWidth(font(), text_) : m.horizontalAdvance(text_);
    return {int(std::ceil(w)), int(std::ceil(m.height()))};
}

QSize InkText::minimumSizeHint() const
{
    // When eliding, the layout may squeeze the width to zero while the height stays the text's.
    return elide_ ? QSize(0, sizeHint().height()) : sizeHint();
}

void InkText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(QColor(color_));
    const QFontMetricsF m(font());
    QString shown = text_;
    // Elides only when the text overflows, so text that fits is never cut.
    if (elide_ && m.horizontalAdvance(text_) > width())
        shown = m.elidedText(text_, Qt::ElideRight, width());
    // Measured on the shown text, so an elided text aligns by its shortened width.
    const double w = tabular_ ? tabularWidth(font(), shown) : m.horizontalAdvance(shown);
    double x = 0;
    // Width 100 and text 60 give x 20 when centred, 40 when right-aligned and 0 otherwise.
    if (alignment_ & Qt::AlignHCenter)
        x = (width() - w) / 2;
    else if (alignment_ & Qt::AlignRight)
        x = width() - w;
    const double baseline = (height() + m.ascent() - m.descent()) / 2;
    if (tabular_)
        drawTabular(p, QPointF(x, baseline), shown);
    else
        p.drawText(QPointF(x, baseline), shown);
}

void InkText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry(); // the face takes its capsule's font after it was made
}

} // namespace nookly
