/*
 * Draws an account as a fixed-size capsule holding its avatar and name. The width comes from the
 * name's advance, and the height is fixed at 26.
 */
#include "results/drawer/OwnerChip.h"

#include "style/Avatar.h"
#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kChipHeight = 26;

constexpr double kAvatar = 20;

QFont chipFont() { return uiFont(12, QFont::Medium); }

} // namespace

OwnerChip::OwnerChip(const QString& account, QWidget* parent) : QWidget(parent), account_(account)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize OwnerChip::sizeHint() const
{
    // Adds 3 pt left padding, the 20 pt avatar, a 7 pt gap, the name and 10 pt at the right. A 60
    // pt name gives a 100 pt chip.
    return {int(std::ceil(3 + kAvatar + 7 + QFontMetricsF(chipFont()).horizontalAdvance(account_) + 10)),
            int(kChipHeight)};
}

void OwnerChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(capsule(QRectF(rect())), QColor(Color::ink.opacity(0.07)));
    // The avatar is centred vertically, 3 pt from each edge of the 26 pt band.
    Avatar::paint(p, QRectF(3, (kChipHeight - kAvatar) / 2, kAvatar, kAvatar), account_);
    const QFontMetricsF m(chipFont());
    p.setFont(chipFont());
    p.setPen(QColor(Color::ink));
    p.drawText(QPointF(3 + kAvatar + 7, centredBaseline(m, 0, kChipHeight)), account_);
}

} // namespace nookly
