#include "results/arc/TextCache.h"

#include "results/arc/ArcMarks.h"

#include "style/TextFormat.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

TextCache::Laid TextCache::get(const QString& text, double size, QFont::Weight weight, double tracking)
{
    const double px = double(std::lround(size));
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
    laid.text.prepare(QTransform(), laid.font);
    laid.key = key;
    return *cache_.insert(key, std::move(laid));
}

TextCache::Picture TextCache::picture(const Laid& laid, const QColor& opaque, qreal dpr)
{
    const QString key = laid.key + u'#' + QString::number(opaque.rgba(), 16) + u'@' + QString::number(dpr);
    auto it = pictures_.constFind(key);
    if (it != pictures_.cend())
        return *it;
    // Sizes change while a hover eases; a long session starts again when full.
    if (pictureBytes_ > 64 << 20) {
        pictures_.clear();
        pictureBytes_ = 0;
    }
    // The ink's bounds about the baseline's start, with room for overhangs.
    const QFontMetricsF m(laid.font);
    const double pad = 2 + 0.1 * laid.height;
    const QRectF bounds = m.boundingRect(laid.text.text())
                              .united(QRectF(0, -laid.ascent, laid.width, laid.height))
                              .adjusted(-pad, -pad, pad, pad);
    const QPointF offset(std::floor(bounds.left() * dpr) / dpr, std::floor(bounds.top() * dpr) / dpr);
    Picture pic;
    pic.offset = offset;
    pic.image = QImage(int(std::ceil((bounds.right() - offset.x()) * dpr)),
                       int(std::ceil((bounds.bottom() - offset.y()) * dpr)), QImage::Format_ARGB32_Premultiplied);
    pic.image.setDevicePixelRatio(dpr);
    pic.image.fill(Qt::transparent);
    {
        QPainter p(&pic.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(laid.font);
        p.setPen(opaque);
        p.drawStaticText(QPointF(-offset.x(), -offset.y() - laid.ascent), laid.text);
    }
    pictureBytes_ += pic.image.sizeInBytes();
    return *pictures_.insert(key, std::move(pic));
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

void ArcSizeLine::mark(ArcMarks& marks, TextCache& cache, QPointF topLeft, const QColor& number,
                       const QColor& unitColor) const
{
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
    line.body = cache.get(number.size() > 1 ? number.chopped(1) : QString(), size, QFont::Normal, tracking);
    line.last = cache.get(number.right(1), size, QFont::Normal);
    line.unit = cache.get(u' ' + split.unit, unitSize, QFont::Normal);
    return line;
}

} // namespace nookly
