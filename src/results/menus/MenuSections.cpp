/*
 * Draws the two fixed-height separators of drop-down menus: a header sized from its font's
 * metrics, and a divider that fills one thin rule.
 */
#include "results/menus/MenuSections.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

MenuHeader::MenuHeader(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    setFont(uiFont(11, QFont::Medium));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The font must be set first, since the fixed height, ceil(font height) + 8, is read from
    // sizeHint.
    setFixedHeight(sizeHint().height());
}

QSize MenuHeader::sizeHint() const
{
    const QFontMetricsF m(font());
    return {int(std::ceil(m.horizontalAdvance(text_))) + 18, int(std::ceil(m.height())) + 8};
}

void MenuHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(QColor(Color::ink3));
    p.drawText(QPointF(9, 6 + QFontMetricsF(font()).ascent()), text_);
}

MenuDivider::MenuDivider(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(11);
}

void MenuDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The rule spans the width minus 8 on each side, so a divider only 16 pt wide draws nothing.
    p.fillRect(QRectF(8, 5, width() - 16, 0.5), Color::ink.opacity(0.08));
}

} // namespace nookly
