/*
 * Paints a capsule "Back" button with a chevron; it fades and grows in as its presence comes on,
 * through setPresent. Its size is fixed once, from the text's width.
 */
#include "results/toolbar/BackButton.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

// Padding before the chevron and after the text, the gap between them, the fixed height, and the
// chevron's point size.
constexpr double kLeading = 8;
constexpr double kTrailing = 11;
constexpr double kGap = 4;
constexpr double kHeight = 24;
constexpr double kChevron = 9;

QFont textFont() { return uiFont(12); }

} // namespace

BackButton::BackButton(std::function<void()> action, QWidget* parent)
    : HoverButton(parent), presence_(*this)
{
    setText(QStringLiteral("Back"));
    // A null action leaves the click unconnected.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    // The text is set first, because the fixed size is measured from it.
    setFixedSize(sizeHint());
}

QSize BackButton::sizeHint() const
{
    // The width adds padding, the chevron's side, the gap, the text's advance and trailing
    // padding, rounded up.
    const double w = kLeading + symbolSide(kChevron) + kGap + QFontMetricsF(textFont()).horizontalAdvance(text()) +
                     kTrailing;
    return {int(std::ceil(w)), int(kHeight)};
}

void BackButton::setPresent(bool present, const Transaction& transaction)
{
    presence_.set(present, transaction);
}

void BackButton::paintEvent(QPaintEvent*)
{
    const double shown = presence_.shown();
    // At zero presence nothing is painted.
    if (shown <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(shown);
    // The scale runs from 0.9 at 0 to 1.0 at 1 (0.5 gives 0.95). It scales about the leading
    // edge's vertical middle.
    const double scale = 0.9 + 0.1 * shown;
    p.translate(0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(0, -height() / 2.0);

    const QRectF face(rect());
    // The fill blends from `track` to `trackHover` by the hover amount.
    p.fillPath(capsule(face), mixed(Color::track, Color::trackHover, hover()));
    strokeCapsuleInside(p, face, 0.5, Color::hairline);
    const double chevron = symbolSide(kChevron);
    // The chevron is centred vertically in the 24-high face.
    drawSymbol(p, QRectF(kLeading, (kHeight - chevron) / 2, chevron, chevron), "chevron.left", kChevron,
               Color::ink, QFont::Bold);
    const QFontMetricsF m(textFont());
    p.setFont(textFont());
    p.setPen(QColor(Color::ink));
    // The text starts after the chevron and the gap, with its baseline centred.
    p.drawText(QPointF(kLeading + chevron + kGap, (kHeight + m.ascent() - m.descent()) / 2), text());
}

} // namespace nookly
