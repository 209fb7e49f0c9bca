/*
 * Collects a frame's label texts and dotted leaders, then replays them in the order they were
 * made. The constructor reads the painter's pixel ratio, where its transform moves the origin, and
 * whether that transform is at most a translation. If it is, each text becomes an opaque picture
 * from the cache, with the colour's alpha kept apart as opacity. Otherwise the text stays as text
 * and is drawn with its font. Draw skips pictures and leaders that miss the given reach, and it
 * restores the painter's opacity after each picture.
 */
#include "results/arc/ArcMarks.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace nookly {

ArcMarks::ArcMarks(const QPainter& painter)
    : dpr_(painter.device() ? painter.device()->devicePixelRatioF() : 1),
      shift_(painter.transform().map(QPointF(0, 0))),
      pictures_(painter.transform().type() <= QTransform::TxTranslate)
{
}

void ArcMarks::text(TextCache& cache, const TextCache::Laid& laid, QPointF baseline, const QColor& color)
{
    // An empty text or a fully transparent colour leaves no mark at all.
    if (laid.text.text().isEmpty() || color.alpha() == 0)
        return;
    if (!pictures_) {
        marks_.append(Text{laid, baseline, color});
        return;
    }
    // The cache is asked for an opaque picture, so one picture serves every alpha; the alpha
    // returns as the draw opacity.
    QColor opaque = color;
    opaque.setAlpha(255);
    const TextCache::Picture pic = cache.picture(laid, opaque, dpr_);
    // On whole device pixels: the picture is copied, never resampled.
    const QPointF at = baseline + pic.offset + shift_;
    // Rounds in device pixels and then converts back to points: with dpr 2, no shift and x 10.3,
    // 20.6 rounds to 21, which places the picture at 10.5.
    const QPointF snapped(std::round(at.x() * dpr_) / dpr_ - shift_.x(), std::round(at.y() * dpr_) / dpr_ - shift_.y());
    marks_.append(Picture{pic.image, snapped, color.alphaF()});
}

void ArcMarks::leader(QLineF line, const QColor& color)
{
    marks_.append(Leader{line, color});
}

void ArcMarks::draw(QPainter& painter, const QRectF& reach) const
{
    const double opacity = painter.opacity();
    for (const auto& mark : marks_) {
        if (const auto* p = std::get_if<Picture>(&mark)) {
            if (!QRectF(p->at, QSizeF(p->image.size()) / dpr_).intersects(reach))
                continue;
            painter.setOpacity(opacity * p->opacity);
            painter.drawImage(p->at, p->image);
            painter.setOpacity(opacity);
        } else if (const auto* t = std::get_if<Text>(&mark)) {
            painter.setFont(t->laid.font);
            painter.setPen(t->color);
            // Static text is placed by its top, so the baseline is raised by the ascent.
            painter.drawStaticText(QPointF(t->baseline.x(), t->baseline.y() - t->laid.ascent), t->laid.text);
        } else if (const auto* l = std::get_if<Leader>(&mark)) {
            // The pen and its round caps reach a point past the line.
            if (!QRectF(l->line.p1(), l->line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(reach))
                continue;
            QPen pen(l->color, 1);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setMiterLimit(10);
            pen.setDashPattern({1.2, 2.6}); // in points: the pen is one point wide
            painter.setPen(pen);
            painter.drawLine(l->line);
        }
    }
}

} // namespace nookly
