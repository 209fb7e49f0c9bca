/*
 * Paints one appearance choice. From top to bottom it draws an accent ring while chosen, a rounded
 * miniature-window preview with a hairline outline, and the centred label below. The preview is
 * light or dark. With no preview value it is split: light, with the dark window clipped to a
 * diagonal half over it. Sizes derive from the ring constants and uiFont(13) metrics, and
 * setChosen repaints only on a change.
 */
#include "app/settings/ThemeTile.h"

#include "app/settings/MiniWindow.h"
#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kPreviewHeight = 76;

constexpr double kRing = 2;

constexpr double kRingInset = 2;

constexpr double kLabelGap = 9;

// 76 + 2 × (2 + 2) = 84: the preview, with a ring and a gap around it.
constexpr double kRingHeight = kPreviewHeight + 2 * (kRing + kRingInset);

} // namespace

ThemeTile::ThemeTile(const QString& label, std::optional<bool> preview, QWidget* parent)
    : FaceButton(parent), preview_(preview)
{
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemeTile::setChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
}

QSize ThemeTile::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    return {150, int(std::ceil(kRingHeight + kLabelGap + m.height()))};
}

QSize ThemeTile::minimumSizeHint() const
{
    return {60, sizeHint().height()};
}

void ThemeTile::paintFace(QPainter& painter)
{
    const QRectF ring(0, 0, width(), kRingHeight);
    if (chosen_)
        strokeRectInside(painter, ring, 13, kRing, Color::accent.resolve());
    const QRectF preview = ring.adjusted(kRing + kRingInset, kRing + kRingInset, -kRing - kRingInset,
                                         -kRing - kRingInset);
    const QPainterPath outline = continuousRect(preview, 11);
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    // value_or(false) paints the split tile's light window first, and the block below paints the
    // dark half over it.
    paintMiniWindow(painter, preview, preview_.value_or(false));
    if (!preview_) {
        painter.setClipPath(diagonalHalf(preview), Qt::IntersectClip);
        paintMiniWindow(painter, preview, true);
    }
    // Restored before the outline is stroked, so the hairline is not clipped.
    painter.restore();
    strokeRectInside(painter, preview, 11, 1, Color::ink.opacity(0.14).resolve());

    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen((chosen_ ? Color::ink : Color::ink2).resolve());
    // The label is centred horizontally, with its baseline the 9 px gap plus the ascent below the
    // ring.
    painter.drawText(QPointF((width() - m.horizontalAdvance(text())) / 2, kRingHeight + kLabelGap + m.ascent()),
                     text());
}

} // namespace nookly
