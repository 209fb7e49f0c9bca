/*
 * Paints the small parts the Settings rows are built from: an appearance tile, an on/off switch, a
 * separator line and the access status. Each part keeps its own state (chosen, checked, on) and
 * repaints through update() when that state changes. The parts share nothing but the colour, shape
 * and font helpers. The tile draws its preview by clipping to a rounded outline and painting a
 * miniature window, painting it a second time under a diagonal clip for the split preview. Heights
 * come from uiFont(13) metrics, so the fixed sizes match the text that is drawn.
 */
#include "app/settings/SettingsParts.h"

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
// 76 + 2 × (2 + 2) = 84: the preview, with a ring and a gap on each side of it.
constexpr double kRingHeight = kPreviewHeight + 2 * (kRing + kRingInset);
// The status dot's colour while access is on, passed through srgb().
constexpr std::uint32_t kGranted = 0x4CD27A;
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
    // Returns early when nothing changes, so repeated refreshes cause no repaint.
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
}

QSize ThemeTile::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    // 84 plus the 9 px gap plus the label's line height, rounded up. The width of 150 is only
    // preferred, because the tile expands.
    return {150, int(std::ceil(kRingHeight + kLabelGap + m.height()))};
}

QSize ThemeTile::minimumSizeHint() const
{
    // A minimum of 60 lets three tiles shrink in a narrow row while the height stays as the
    // hint's.
    return {60, sizeHint().height()};
}

void ThemeTile::paintFace(QPainter& painter)
{
    const QRectF ring(0, 0, width(), kRingHeight);
    if (chosen_)
        strokeRectInside(painter, ring, 13, kRing, Color::accent.resolve());
    // The preview is inset 4 px on every side, so a tile 150 wide gets a 142 × 76 preview.
    const QRectF preview = ring.adjusted(kRing + kRingInset, kRing + kRingInset, -kRing - kRingInset,
                                         -kRing - kRingInset);
    const QPainterPath outline = continuousRect(preview, 11);
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    // With no preview value (the split tile), the light window is painted first and the dark half
    // is painted over it below.
    paintMiniWindow(painter, preview, preview_.value_or(false));
    if (!preview_) {
        // IntersectClip keeps the rounded outline, so the dark half is clipped to both the outline
        // and the diagonal.
        painter.setClipPath(diagonalHalf(preview), Qt::IntersectClip);
        paintMiniWindow(painter, preview, true);
    }
    // Restored before the outline is stroked, so the hairline is not clipped away.
    painter.restore();
    strokeRectInside(painter, preview, 11, 1, Color::ink.opacity(0.14).resolve());

    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen((chosen_ ? Color::ink : Color::ink2).resolve());
    // The label is centred across the tile, with its baseline one gap plus the font's ascent below
    // the ring.
    painter.drawText(QPointF((width() - m.horizontalAdvance(text())) / 2, kRingHeight + kLabelGap + m.ascent()),
                     text());
}

Switch::Switch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillPath(capsule(r), isChecked() ? Color::accent.resolve() : Color::ink.opacity(0.14).resolve());
    const double knob = r.height() - 4;
    // The knob is the height less 4 (18 for 22) and is inset 2 px. Checked, it sits at 38 − 2 − 18
    // = 18.
    const QRectF k(isChecked() ? r.right() - 2 - knob : 2, 2, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(k);
}

Divider::Divider(double opacity, QWidget* parent) : QWidget(parent), opacity_(opacity)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The opacity scales a base alpha of 0.1, so Divider(0.6) draws at 0.06.
    painter.fillRect(rect(), Color::ink.opacity(0.1 * opacity_).resolve());
}

AccessStatus::AccessStatus(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

QSize AccessStatus::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    // A 7 px dot, a 6 px gap and the width of "Off", plus a pixel for rounding.
    return {int(std::ceil(7 + 6 + m.horizontalAdvance(QStringLiteral("Off")))) + 1, int(std::ceil(m.height()))};
}

void AccessStatus::setOn(bool on)
{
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
    // A 7 px dot centred on the row's middle.
    painter.drawEllipse(QRectF(left, mid - 3.5, 7, 7));
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    // The text starts 13 px after the dot's left edge (dot plus gap). The baseline puts the
    // midpoint between ascent and descent on the row's middle.
    painter.drawText(QPointF(left + 13, mid + (m.ascent() - m.descent()) / 2), text);
}

} // namespace nookly
