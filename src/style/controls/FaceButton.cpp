/*
 * Buttons whose face is drawn through the soft style. FaceButton first paints an unstyled
 * backdrop, then hands paintFace to the style, which adds the hover and press effects. The gear
 * button is a fixed 32 pt circle. The accent button sizes itself from its title, optional icon and
 * detail, and lays them out left to right. sizeHint and paintFace use the same arithmetic, so the
 * two must change together.
 */
#include "style/controls/FaceButton.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

// Accent capsule geometry in points: height, space after the disc, gap between parts, disc
// diameter and icon size.
constexpr double kAccentHeight = 56;
constexpr double kAccentTrail = 8;
constexpr double kAccentGap = 12;
constexpr double kDisc = 40;
constexpr double kIconSize = 16;

// Shared by sizeHint and paintFace, so the measured text matches the drawn text.
QFont accentTitleFont() { return uiFont(17, QFont::Medium); }
QFont accentDetailFont() { return uiFont(14); }

} // namespace

FaceButton::FaceButton(QWidget* parent) : QAbstractButton(parent), style_(this)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // paintBehind runs outside the style's painting, so hover and press never brighten or shrink
    // it.
    paintBehind(painter);
    style_.paint(painter, [this](QPainter& p) { paintFace(p); });
}

GearButton::GearButton(QWidget* parent) : FaceButton(parent)
{
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Settings"));
    setAccessibleName(QStringLiteral("Settings"));
}

bool GearButton::hitButton(const QPoint& pos) const
{
    // Only points inside the capsule of this square, which is its circle, count, so the square's
    // corners do not click.
    return QRectF(rect()).contains(pos) && capsule(QRectF(rect())).contains(QPointF(pos));
}

void GearButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::track.resolve());
    strokeEllipseInside(painter, r, 0.5, Color::hairline.resolve());
    drawSymbol(painter, r, "gearshape", 13, Color::ink.resolve());
}

AccentButton::AccentButton(const QString& title, std::optional<Symbol> icon, double lead, QWidget* parent)
    : FaceButton(parent), icon_(icon), lead_(lead)
{
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AccentButton::setDetail(const QString& detail)
{
    // The same detail needs no relayout or repaint.
    if (detail == detail_)
        return;
    detail_ = detail;
    // updateGeometry tells any layout that the hint changed; resize applies the new width at once.
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize AccentButton::sizeHint() const
{
    // Example with lead 20, no icon, a 100 pt title and no detail: 20 + 100 + 12 + 40 + 8 = 180
    // wide, 56 high.
    double w = lead_;
    if (icon_)
        w += symbolSide(kIconSize) + kAccentGap;
    w += QFontMetricsF(accentTitleFont()).horizontalAdvance(text()) + kAccentGap;
    if (!detail_.isEmpty())
        w += QFontMetricsF(accentDetailFont()).horizontalAdvance(detail_) + kAccentGap;
    w += kDisc + kAccentTrail;
    return {int(std::ceil(w)), int(kAccentHeight)};
}

bool AccentButton::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(QPointF(pos));
}

void AccentButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::accent.resolve());
    const double mid = r.height() / 2;
    auto baselineFor = [mid](const QFont& f) {
        const QFontMetricsF m(f);
        // Centres the text's ascent-to-descent box on the midline, putting the baseline half of
        // (ascent − descent) below the middle.
        return mid + (m.ascent() - m.descent()) / 2;
    };
    const QColor ink = Color::onAccent.resolve();
    double x = lead_;
    if (icon_) {
        const double side = symbolSide(kIconSize);
        drawSymbol(painter, QRectF(x, mid - side / 2, side, side), *icon_, kIconSize, ink, QFont::Medium);
        x += side + kAccentGap;
    }
    const QFont title = accentTitleFont();
    painter.setFont(title);
    painter.setPen(ink);
    painter.drawText(QPointF(x, baselineFor(title)), text());
    x += QFontMetricsF(title).horizontalAdvance(text()) + kAccentGap;
    if (!detail_.isEmpty()) {
        const QFont small = accentDetailFont();
        painter.setFont(small);
        // The detail uses the on-accent colour at 55 % opacity.
        painter.setPen(Color::onAccent.opacity(0.55).resolve());
        painter.drawText(QPointF(x, baselineFor(small)), detail_);
    }
    // The disc is placed from the right edge, not from x, so any width beyond the hint stays
    // between the text and the arrow.
    const QRectF disc(r.right() - kAccentTrail - kDisc, mid - kDisc / 2, kDisc, kDisc);
    painter.setPen(Qt::NoPen);
    // White at 0.38 opacity, which is alpha 97 of 255 after rounding.
    painter.setBrush(QColor(255, 255, 255, int(std::lround(0.38 * 255))));
    painter.drawEllipse(disc);
    drawSymbol(painter, disc, "arrow.right", 14, ink, QFont::DemiBold);
}

} // namespace nookly
