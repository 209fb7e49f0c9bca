/*
 * Paints the clean-up panel's section headers: a plain titled header and the "Your call" header
 * button with its turning chevron and chosen count. Both draw through paintTitle and size through
 * titleLineHeight, so their dots and titles line up; the call header's size hint leaves 18 points
 * above the title where the plain one leaves 4.
 */
#include "results/cleanup/SectionHeaders.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kDot = 8;

// The dot and the title of a section header; returns where the title ends.
double paintTitle(QPainter& p, const QRectF& line, std::uint32_t color, const QString& title)
{
    // Draws an 8-point dot at the line's left edge, centred vertically, then the title 8 points
    // after it; the returned x is where the title's advance ends, which the call header uses to
    // place its chevron.
    p.setPen(Qt::NoPen);
    p.setBrush(srgb(color));
    p.drawEllipse(QRectF(line.left(), line.center().y() - kDot / 2, kDot, kDot));
    const QFont font = uiFont(14, QFont::DemiBold);
    p.setFont(font);
    p.setPen(QColor(Color::ink));
    const double x = line.left() + kDot + 8;
    p.drawText(QPointF(x, centredBaseline(QFontMetricsF(font), line.top(), line.height())), title);
    return x + QFontMetricsF(font).horizontalAdvance(title);
}

double titleLineHeight()
{
    // Rounded up so the integer size hints never cut the title's line short.
    return std::ceil(QFontMetricsF(uiFont(14, QFont::DemiBold)).height());
}

} // namespace

SectionHeader::SectionHeader(const QString& title, std::uint32_t color, QWidget* parent)
    : QWidget(parent), title_(title), color_(color)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SectionHeader::sizeHint() const
{
    // 4 points above and 2 below the title's line, matching the line painted at y 4 below.
    return {200, int(4 + titleLineHeight() + 2)};
}

void SectionHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintTitle(p, QRectF(10, 4, width() - 20, titleLineHeight()), color_, title_);
}

// The chevron's turn starts at 0 degrees, pointing right, and repaints on each animation frame.
CallHeader::CallHeader(QWidget* parent) : QAbstractButton(parent), turn_(0, [this] { update(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Your call"));
}

void CallHeader::setUnfolded(bool unfolded, const Transaction& transaction)
{
    unfolded_ = unfolded;
    // 90 degrees turns the right-pointing chevron to point down; the transaction decides whether
    // the turn animates.
    turn_.set(unfolded ? 90 : 0, transaction);
    update();
}

void CallHeader::setAdded(int count)
{
    added_ = count;
    update();
}

QString CallHeader::chosenText() const
{
    // Empty while nothing is added, which also skips drawing it; for example, 3 gives "3 chosen".
    return added_ > 0 ? QString::number(added_) + QStringLiteral(" chosen") : QString();
}

QSize CallHeader::sizeHint() const
{
    return {200, int(18 + titleLineHeight() + 2)};
}

void CallHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF line(10, 18, width() - 20, titleLineHeight());
    const double end = paintTitle(p, line, 0xF3CF70, QStringLiteral("Your call"));

    const double side = symbolSide(10);
    const QRectF box(end + 8, line.center().y() - side / 2, side, side);
    p.save();
    // Rotates about the box's centre by moving the origin there and drawing the box around it.
    p.translate(box.center());
    p.rotate(turn_.value());
    drawSymbol(p, box.translated(-box.center()), "chevron.right", 10, Color::ink2, QFont::DemiBold);
    p.restore();

    if (added_ > 0) {
        const QFont font = uiFont(13);
        const QString text = chosenText();
        p.setFont(font);
        p.setPen(QColor(Color::ink2));
        // Right-aligned to the line's end by its tabular width.
        drawTabular(p, QPointF(line.right() - tabularWidth(font, text), centredBaseline(QFontMetricsF(font), line.top(), line.height())),
                    text);
    }
}

} // namespace nookly
