#include "results/arc/TextCache.h"

#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <utility>

namespace nookly {

TextCache::Laid TextCache::get(const QString& text, double size, QFont::Weight weight, double tracking)
{
    const double px = double(std::lround(size));
    const QString key = QString::number(px) + u'/' + QString::number(int(weight)) + u'/' +
                        QString::number(tracking) + u'/' + text;
    auto it = cache_.constFind(key);
    if (it != cache_.cend())
        return *it;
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
    return remember(key, std::move(laid));
}

TextCache::Laid TextCache::remember(const QString& key, Laid laid)
{
    // Sizes and names change over a long session; a full cache starts again.
    if (cache_.size() > 1024)
        cache_.clear();
    laid.key = key;
    return *cache_.insert(key, std::move(laid));
}

TextCache::Laid TextCache::wrapped(const QString& text, double size, QFont::Weight weight, QSizeF box,
                                   Qt::Alignment align)
{
    const Laid line = get(text, size, weight);
    if (line.width <= box.width())
        return line;
    // A line's key starts with its size, so a wrapped one's never meets it.
    const QString key = QStringLiteral("wrapped ") + QString::number(box.width()) + u'x' +
                        QString::number(box.height()) + u'/' + QString::number(int(align & Qt::AlignHorizontal_Mask)) +
                        u'|' + line.key;
    auto it = cache_.constFind(key);
    if (it != cache_.cend())
        return *it;

    const QFontMetricsF m(line.font);
    // Lines stand as a text layout stacks them: each a line's height apart,
    // with the font's leading when it has any.
    const double pitch = m.height() + std::max(0.0, m.leading());
    const int fit = std::max(1, int(std::floor((box.height() + 1e-9) / pitch)));
    QTextLayout layout(text, line.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(box.width());
        if (lines.size() == fit) {
            // What does not fit is cut: the last line takes the rest, shortened.
            const QString rest = text.mid(layout.lineAt(fit - 1).textStart()).trimmed();
            lines.last() = m.elidedText(rest, Qt::ElideRight, box.width());
            break;
        }
        lines << text.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();

    Laid laid;
    laid.font = line.font;
    for (const QString& l : lines)
        laid.width = std::max(laid.width, m.horizontalAdvance(l));
    laid.lines = int(lines.size());
    laid.height = pitch * (laid.lines - 1) + m.height();
    laid.ascent = m.ascent();
    laid.text = QStaticText(lines.join(QChar::LineSeparator));
    laid.text.setTextFormat(Qt::PlainText);
    // The breaks are ours: the text only aligns its lines within the widest.
    QTextOption aligned(align & Qt::AlignHorizontal_Mask);
    aligned.setWrapMode(QTextOption::NoWrap);
    laid.text.setTextOption(aligned);
    laid.text.setTextWidth(laid.width);
    laid.text.prepare(QTransform(), laid.font);
    return remember(key, std::move(laid));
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
    const double pad = 2 + 0.1 * m.height();
    const QRectF box(0, -laid.ascent, laid.width, laid.height);
    // A line's ink may reach past its advance; lines of several stay within it.
    const QRectF bounds =
        (laid.lines > 1 ? box : m.boundingRect(laid.text.text()).united(box)).adjusted(-pad, -pad, pad, pad);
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

} // namespace nookly
