/*
 * Lays out a size as three cached texts: the number without its last character, that last
 * character, and the unit after a space. They are marked left to right on one shared baseline.
 */
#include "results/arc/ArcSizeLine.h"

#include "results/arc/ArcMarks.h"

#include "style/TextFormat.h"

#include <algorithm>

namespace nookly {

double ArcSizeLine::width() const
{
    return body.width + last.width + unit.width;
}

double ArcSizeLine::height() const
{
    return std::max({body.height, last.height, unit.height});
}

double ArcSizeLine::ascent() const
{
    return std::max({body.ascent, last.ascent, unit.ascent});
}

void ArcSizeLine::mark(ArcMarks& marks, TextCache& cache, QPointF topLeft, const QColor& number,
                       const QColor& unitColor) const
{
    // The baseline sits the largest of the three ascents below the top, so texts of different
    // sizes line up.
    QPointF at(topLeft.x(), topLeft.y() + ascent());
    marks.text(cache, body, at, number);
    at.rx() += body.width;
    marks.text(cache, last, at, number);
    at.rx() += last.width;
    marks.text(cache, unit, at, unitColor);
}

ArcSizeLine sizeLine(TextCache& cache, double gb, double size, double tracking, double unitSize)
{
    const SizeText split = splitSize(gb);
    ArcSizeLine line;
    // Tracking on all but the last character, so the number ends at its glyph.
    const QString number = split.number;
    // A one-character number leaves body empty and puts the whole number in last; "12.5" gives
    // body "12." and last "5".
    line.body = cache.get(number.size() > 1 ? number.chopped(1) : QString(), size, QFont::Normal, tracking);
    line.last = cache.get(number.right(1), size, QFont::Normal);
    line.unit = cache.get(u' ' + split.unit, unitSize, QFont::Normal);
    return line;
}

} // namespace nookly
