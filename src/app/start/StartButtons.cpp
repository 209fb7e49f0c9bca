/*
 * Three start-screen buttons built on the shared button bases. Scan only passes its label and
 * inset to the accent base. The link and access buttons compute their sizes from 13 pt text and
 * paint their own faces, so each sizeHint must use the same font and offsets as its paintFace.
 */
#include "app/start/StartButtons.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

// The start screen sets its Scan button 26 pt in, the map screen's Clean up 22.
ScanButton::ScanButton(QWidget* parent) : AccentButton(QStringLiteral("Scan"), std::nullopt, 26, parent)
{
    setAccessibleName(QStringLiteral("Scan"));
}

LinkButton::LinkButton(QWidget* parent) : FaceButton(parent)
{
    // With a fixed policy, layouts give the button exactly its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    // The width is the text's advance rounded up plus one pixel, and the height is the font's line
    // height; paintFace puts the baseline at the ascent, so the text fills this box from its top.
    return {int(std::ceil(m.horizontalAdvance(text()))) + 1, int(std::ceil(m.height()))};
}

void LinkButton::paintFace(QPainter& painter)
{
    const QFont font = uiFont(13);
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text());
}

AccessButton::AccessButton(QWidget* parent) : FaceButton(parent)
{
    setText(QStringLiteral("Allow Full Disk Access"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AccessButton::sizeHint() const
{
    const double w = QFontMetricsF(uiFont(13)).horizontalAdvance(text());
    // Left pad 14, lock symbol, gap 6, text, right pad 14, the same offsets paintFace draws at;
    // for example, a 16-wide symbol and 150-wide text give 200. The height is fixed at 32.
    return {int(std::ceil(14 + symbolSide(13) + 6 + w + 14)), 32};
}

void AccessButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    fillGlass(painter, capsule(r));
    const double side = symbolSide(13);
    drawSymbol(painter, QRectF(14, (r.height() - side) / 2, side, side), "lock.open", 13, Color::ink.resolve());
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink.resolve());
    painter.drawText(QPointF(14 + side + 6, centredBaseline(m, 0, r.height())), text());
}

} // namespace nookly
