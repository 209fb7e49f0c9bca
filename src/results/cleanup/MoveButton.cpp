/*
 * Draws the clean-up panel's large capsule button and keeps its size total as rolling text.
 * setTotal formats the gigabytes, rolls or snaps the text depending on the transaction, and
 * enables the button only for a total above zero. paintEvent draws inside the soft button style:
 * the accent capsule, the label at the left, a translucent disc with the trash symbol at the
 * right, and the total just left of that disc.
 */
#include "results/cleanup/MoveButton.h"

#include "core/items/SizeText.h"
#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

// The rolling text calls update() on each of its frames, so the digits repaint while they roll.
MoveButton::MoveButton(QWidget* parent)
    : QAbstractButton(parent), total_([this] { update(); }), style_(this)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(56);
    setText(QStringLiteral("Move to Trash"));
    setAccessibleName(text());
    // Starts at the formatted zero without rolling, so the first setTotal has digits to roll from.
    total_.snap(fmtGB(0));
    setEnabled(false);
}

void MoveButton::setTotal(double gb, const Transaction& transaction)
{
    const QString text = fmtGB(gb);
    // Only an animated transaction rolls the digits; any other change makes the new text appear at
    // once.
    if (transaction.animated())
        total_.set(text, *transaction.animation);
    else
        total_.snap(text);
    setEnabled(gb > 0);
    update();
}

bool MoveButton::hitButton(const QPoint& pos) const
{
    // Only presses inside the capsule count, so clicks in the square corners miss; the half-point
    // offset tests the pixel's centre.
    return capsule(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void MoveButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    style_.paint(painter, [this](QPainter& p) {
        const QRectF face(rect());
        p.fillPath(capsule(face), QColor(Color::accent));
        const QColor ink = Color::onAccent;

        const QFont title = uiFont(16, QFont::Medium);
        p.setFont(title);
        p.setPen(ink);
        p.drawText(QPointF(22, centredBaseline(QFontMetricsF(title), 0, face.height())), text());

        // A 40-point disc, 8 points in from the right edge and centred vertically.
        const QRectF disc(face.right() - 8 - 40, face.center().y() - 20, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, int(std::lround(0.38 * 255))));
        p.drawEllipse(disc);
        drawSymbol(p, disc, "trash", 15, ink, QFont::Medium);

        const QFont sizeFont = uiFont(14);
        // The tabular width right-aligns the total so it always ends 10 points left of the disc,
        // whatever its digits.
        const double width = tabularWidth(sizeFont, total_.text());
        p.setFont(sizeFont);
        p.setPen(faded(ink, 0.55));
        p.save();
        // Clipped 8 points inside the top and bottom, so rolling digits vanish inside the capsule
        // rather than at its edge.
        p.setClipRect(QRectF(0, 8, face.width(), face.height() - 16));
        total_.paint(p, QPointF(disc.left() - 10 - width, centredBaseline(QFontMetricsF(sizeFont), 0, face.height())));
        p.restore();
    });
}

} // namespace nookly
