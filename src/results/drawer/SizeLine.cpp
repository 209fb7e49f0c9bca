/*
 * Shows a size as a large number followed by its smaller unit on one baseline. The widget's height
 * is fixed from the full point size. At paint time `numberSize` shrinks the number, down to half
 * at most, when it and the unit would overflow the current width.
 */
#include "results/drawer/SizeLine.h"

#include "style/Color.h"
#include "style/StyledText.h"
#include "style/TextFormat.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr double kUnitGap = 6;

QFont unitFont() { return uiFont(26, QFont::Medium); }

} // namespace

SizeLine::SizeLine(double gb, bool folder, QWidget* parent) : QWidget(parent), folder_(folder)
{
    const SizeText parts = splitSize(gb);
    number_ = parts.number;
    unit_ = parts.unit;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is fixed from the full size, so shrinking the number never moves the row.
    setFixedHeight(sizeHint().height());
}

double SizeLine::numberWidth(double size) const
{
    // Measures with the same spacing and font that `paintEvent` draws with, so the fitted width is
    // exact.
    return tight(number_, folder_ ? -4 : -6).font(uiFont(size, QFont::Medium)).size().width();
}

double SizeLine::numberSize() const
{
    const double full = folder_ ? 84 : 104;
    const double room = width() - kUnitGap - QFontMetricsF(unitFont()).horizontalAdvance(unit_);
    const double natural = numberWidth(full);
    // An empty number measures 0 and keeps full size instead of dividing by zero.
    if (natural <= room || natural <= 0)
        return full;
    // A 260 pt number with 200 pt of room at 104 pt becomes 80 pt. Any result below full/2 is held
    // there, so the number can overflow rather than shrink further.
    return std::max(full / 2, full * room / natural);
}

QSize SizeLine::sizeHint() const
{
    const double full = folder_ ? 84 : 104;
    const QFontMetricsF m(uiFont(full, QFont::Medium));
    // Figures have no descenders: the line ends a little below the baseline.
    return {int(std::ceil(numberWidth(full) + kUnitGap + QFontMetricsF(unitFont()).horizontalAdvance(unit_))),
            int(std::ceil(m.ascent() * 0.8 + m.descent() * 0.5))};
}

void SizeLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double full = folder_ ? 84 : 104;
    const double size = numberSize();
    const QFontMetricsF fullMetrics(uiFont(full, QFont::Medium));
    // The baseline comes from the full-size metrics, so it matches the fixed height whatever size
    // the number takes.
    const double baseline = fullMetrics.ascent() * 0.8;
    const StyledText number = tight(number_, folder_ ? -4 : -6).font(uiFont(size, QFont::Medium)).color(Color::ink);
    number.draw(p, QPointF(0, baseline));
    p.setFont(unitFont());
    p.setPen(QColor(Color::ink2));
    // The unit starts after the number's drawn width, which is measured at the shrunk size.
    p.drawText(QPointF(number.size().width() + kUnitGap, baseline), unit_);
}

} // namespace nookly
