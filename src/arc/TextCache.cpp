/*
 * Shapes label text once per rounded size, weight, tracking and text, and keeps the result in a
 * hash; `draw` places a kept layout by its baseline. `ArcSizeLine` joins three kept pieces on one
 * baseline: the number without its last character, that last character, and the unit. `sizeLine`
 * builds one from a gigabyte value through `splitSize`.
 */
#include "arc/TextCache.h"

#include "style/TextFormat.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

TextCache::Laid TextCache::get(const QString& text, double size, QFont::Weight weight, double tracking)
{
    // `lround` rounds half away from zero, so 12.5 becomes 13, and 12.6 and 13.4 share one entry.
    const double px = double(std::lround(size));
    // The three leading fields are numbers without '/', so putting the text last lets it hold '/'
    // without two keys clashing.
    const QString key = QString::number(px) + u'/' + QString::number(int(weight)) + u'/' +
                        QString::number(tracking) + u'/' + text;
    auto it = cache_.constFind(key);
    if (it != cache_.cend())
        return *it;
    // Sizes and names change over a long session; a full cache starts again.
    if (cache_.size() > 1024)
        cache_.clear();
    Laid laid;
    laid.font = condensedFont(px, weight);
    if (tracking != 0)
        laid.font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    const QFontMetricsF m(laid.font);
    laid.width = m.horizontalAdvance(text);
    laid.height = m.height();
    laid.ascent = m.ascent();
    laid.text = QStaticText(text);
    laid.text.setTextFormat(Qt::PlainText);
    // Preparing with the identity transform and the final font does the layout now, so later draws
    // reuse it.
    laid.text.prepare(QTransform(), laid.font);
    // The stored entry is returned as well as kept, so a miss costs one layout and later hits cost
    // a lookup.
    return *cache_.insert(key, std::move(laid));
}

void TextCache::draw(QPainter& painter, const Laid& laid, QPointF baseline, const QColor& color)
{
    // An empty body, as for a one-character number, draws nothing.
    if (laid.text.text().isEmpty())
        return;
    painter.setFont(laid.font);
    painter.setPen(color);
    // A static text is placed by its top-left, so the top is the baseline minus the ascent.
    painter.drawStaticText(QPointF(baseline.x(), baseline.y() - laid.ascent), laid.text);
}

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

void ArcSizeLine::draw(QPainter& painter, QPointF topLeft, const QColor& number, const QColor& unitColor) const
{
    // The shared baseline sits at the tallest ascent, so pieces in two sizes stay aligned.
    QPointF at(topLeft.x(), topLeft.y() + ascent());
    TextCache::draw(painter, body, at, number);
    at.rx() += body.width;
    TextCache::draw(painter, last, at, number);
    at.rx() += last.width;
    TextCache::draw(painter, unit, at, unitColor);
}

ArcSizeLine sizeLine(TextCache& cache, double gb, double size, double tracking, double unitSize)
{
    const SizeText split = splitSize(gb);
    ArcSizeLine line;
    // Tracking on all but the last character, so the number ends at its glyph.
    const QString number = split.number;
    // For example, "12.5" gives a tracked body "12." and an untracked last "5"; a one-character
    // number gives an empty body.
    line.body = cache.get(number.size() > 1 ? number.chopped(1) : QString(), size, QFont::Normal, tracking);
    line.last = cache.get(number.right(1), size, QFont::Normal);
    // The leading space sets the unit apart from the number in the unit's own size.
    line.unit = cache.get(u' ' + split.unit, unitSize, QFont::Normal);
    return line;
}

} // namespace nookly
