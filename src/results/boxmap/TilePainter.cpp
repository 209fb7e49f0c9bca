/*
 * Draws the boxes of the map. `tileShape` insets and scales a laid-out rectangle, and `fillTile`
 * paints its fill plus the hatch for a bucket. `TilePainter::marks` adds what sits on top: either
 * a container preview (through `innerLayout` and `drawContainer`) or size and name labels,
 * followed by hover buttons and a selection mark. `marks` also keeps `a_.inner` in step by
 * removing the preview list of any box not drawn as a container. `buttons` records button
 * rectangles in `a_.actions` and may set `a_.tip`. Labels fade in as a box grows from 62 to 80
 * points wide and from 40 to 52 tall.
 */
#include "results/boxmap/TilePainter.h"

#include "results/boxmap/MapPainter.h"
#include "results/boxmap/MapText.h"
#include "results/boxmap/Preview.h"
#include "results/boxmap/PreviewPainter.h"

#include "style/ColorMath.h"
#include "style/TextFormat.h"
#include "style/kit/Hatch.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

QColor withAlpha(QColor c, double a)
{
    c.setAlphaF(float(c.alphaF() * a));
    return c;
}

// Sums the bucket's member sizes; called only when `node.others` is set.
double bucketSize(const Node& node)
{
    double sum = 0;
    for (const Node& n : *node.others)
        sum += n.gb;
    return sum;
}

} // namespace

std::optional<TileShape> tileShape(const QRectF& rect, double alpha, double scale)
{
    // A 3-point inset on each side leaves a 6-point gap between neighbouring boxes.
    QRectF r = rect.adjusted(3, 3, -3, -3);
    if (r.width() <= 0.5 || r.height() <= 0.5 || alpha <= 0.01)
        return std::nullopt;
    // Scale only ever shrinks the tile about its centre: 100 points wide at 0.9 loses 5 on each
    // side. Values of 1 or more change nothing.
    if (scale < 1) {
        const double dx = r.width() * (1 - scale) / 2, dy = r.height() * (1 - scale) / 2;
        r.adjust(dx, dy, -dx, -dy);
    }
    // Corner radius is the shorter side / 4.2, kept between 3 and 14: a 40-point side gives about
    // 9.5.
    return TileShape{r, std::clamp(std::min(r.width(), r.height()) / 4.2, 3.0, 14.0)};
}

void fillTile(QPainter& p, const Node& node, const TileShape& shape, std::optional<std::uint32_t> tint, int rank,
              int of, double alpha, bool dark)
{
    const QPainterPath path = continuousRect(shape.r, shape.radius);
    const BoxTone tone = boxTone(node, tint, rank, of, dark);
    // Opacity goes into the colours: QPainter's own opacity makes every fill
    // take a slow path.
    p.setOpacity(1);
    p.fillPath(path, withAlpha(shade(tone.base, tone.amount), alpha));
    if (node.others) {
        // Lines from (left + x, bottom) to (left + x + h, top) for x = −h + 7n:
        // one passes through the top-left corner.
        fillHatch(p, path, shape.r.topLeft(),
                  withAlpha(dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26), alpha));
    }
}

void TilePainter::marks(const Node& node, const TileShape& shape, std::optional<std::uint32_t> tint, int rank,
                        int of, double alpha, double hover)
{
    const QRectF r = shape.r;
    const double w = r.width(), h = r.height();
    // Below 62 × 40 nothing is drawn, and any preview list kept for this box is dropped.
    if (w <= 62 || h <= 40) {
        a_.inner.remove(node.id);
        return;
    }
    const bool bucket = bool(node.others);
    const BoxTone tone = boxTone(node, tint, rank, of, dark_);
    const QColor fill = shade(tone.base, tone.amount);

    // Container: a large folder or kind group with at least two previews.
    QList<PreviewEntry> previews;
    // Only non-bucket boxes larger than 150 × 120 try a preview. Previews fill the area under a
    // 34-point header, with a 5-point margin.
    if (!bucket && w > 150 && h > 120) {
        const QList<Node> kids = node.group ? *node.group : node.isFolder ? m_.folderNodes(node.path) : QList<Node>();
        if (!kids.isEmpty())
            previews = innerLayout(a_, node, kids, QRectF(r.x() + 5, r.y() + 34, w - 10, h - 39));
    }
    // A preview with fewer than two entries is drawn as a plain tile instead.
    const bool container = previews.size() >= 2;

    const QColor ink = inkOn(tone.base, tone.amount, dark_);
    const SizeText size = splitSize(bucket ? bucketSize(node) : node.gb);
    // Buckets get no hover progress, so they never show buttons.
    const double he = bucket ? 0 : smooth(hover);

    // For a 200 × 100 box: √20000 × 0.15 ≈ 21.2 against 0.3 × 100 = 30 gives f ≈ 21.2. Padding is
    // 100 × 0.09 = 9, raised to 10.
    const double f = std::clamp(std::min(std::sqrt(w * h) * 0.15, 0.3 * h), 13.0, 76.0);
    const double pad = std::clamp(std::min(w, h) * 0.09, 10.0, 18.0);
    const double fit = (w - 2 * pad) / ((size.number.size() + 1) * 0.62 + size.unit.size() * 0.4);
    const double sizeFont = std::min({f, std::max(fit, 13.0), h - 2 * pad});
    // Label opacity ramps from 0 at 62 wide to full at 80, and from 0 at 40 tall to full at 52. A
    // 71-wide box gets half.
    const double labelOpacity = alpha * std::max(0.0, std::min({1.0, (w - 62) / 18, (h - 40) / 12}));

    if (container) {
        drawContainer(p_, a_, m_, dark_, node, r, previews, tone, ink, labelOpacity, he);
    } else {
        a_.inner.remove(node.id);
        labels(node, size, r, fill, ink, pad, sizeFont, alpha, labelOpacity, he);
    }

    // Buttons appear only once the hover progress passes 0.01.
    if (he > 0.01)
        buttons(node, r, pad, container, ink, alpha, he);
    if (m_.isSelected(node.id))
        selectionMark(r, shape.radius, container, ink, fill, alpha, he);
    p_.setOpacity(1);
}

void TilePainter::labels(const Node& node, const SizeText& size, const QRectF& r, const QColor& fill,
                         const QColor& ink, double pad, double sizeFont, double alpha, double labelOpacity, double he)
{
    const double w = r.width(), h = r.height();
    const double nameFont = std::clamp(0.32 * sizeFont, 11.0, 13.0);
    // Height left after the padding, the size figure and one name line. The name is drawn only
    // when this is positive, and it fades in over its first 8 points.
    const double room = (h - 2 * pad) - 0.95 * sizeFont - 1.5 * nameFont;

    p_.save();
    // The text never reaches the rounded corners, so the pad's rectangle is
    // clip enough (a path clip per box costs a mask per frame).
    p_.setClipRect(QRectF(r.left() + pad, r.top(), w - 2 * pad, h), Qt::IntersectClip);
    // The label layer is composited at the label opacity and draws inside it
    // at the opacity it inherits: the size figure fades with its square.
    p_.setOpacity(labelOpacity * labelOpacity);
    // Same font quantisation as the preview labels: render at a multiple of 8, then scale by
    // `sizeFont / q`.
    const double q = std::max(std::ceil(sizeFont / 8) * 8, 16.0);
    drawLine(p_, QPointF(r.left() + pad, r.top() + pad - 0.08 * sizeFont),
             sizeRuns(size.number, mapFont(q), -0.03 * q, size.unit, unitFont(std::max(9 * q / sizeFont, 0.4 * q)),
                      ink, withAlpha(ink, 0.7)),
             sizeFont / q);

    if (room > 0) {
        p_.setOpacity(labelOpacity * std::min(room * 0.125, 1.0));
        // A bucket shows the count of its items instead of a name.
        const QString name = node.others ? QString::number(node.count) + QStringLiteral(" small items") : node.name;
        const QList<TextRun> line{TextRun{name, mapFont(13, QFont::Medium), withAlpha(ink, 0.78)}};
        const double kn = nameFont / 13;
        drawLine(p_, QPointF(r.left() + pad, r.bottom() - pad - lineSize(p_, line).height() * kn), line, kn);
        // The name fades out over 26 points before the right pad, or before
        // the hover buttons as they appear.
        const double e = r.right() - pad - he * (node.isFolder ? 64 : 34);
        p_.setOpacity(1);
        fadeInto(p_, QRectF(e - 26, r.bottom() - pad - 1.6 * nameFont, 66, pad + 1.6 * nameFont), e - 26, e,
                 withAlpha(fill, alpha));
    }
    p_.restore();
}

void TilePainter::buttons(const Node& node, const QRectF& r, double pad, bool container, const QColor& ink,
                          double alpha, double he)
{
    // A reason from `deleteBlock` dims the trash icon to 30% and makes the tooltip show that
    // reason.
    const std::optional<QString> reason = m_.deleteBlock(node);
    // Containers carry the trash button in their header row; plain boxes carry it at the bottom
    // right.
    const QRectF T(r.right() - pad - 15, container ? r.top() + 9 : r.bottom() - pad - 17, 15, 17);
    // The pointer counts as over a button within 8 points of its rectangle.
    const auto over = [&](const QRectF& b) { return a_.pointer && b.adjusted(-8, -8, 8, 8).contains(*a_.pointer); };
    const bool overT = over(T);
    if (reason) {
        p_.setOpacity(alpha * he * 0.3);
        // Tooltips are set only when the hover is more than half complete.
        if (overT && he > 0.5)
            a_.tip = MapTip{*reason, T};
        drawSymbol(p_, T, "trash", 15, withAlpha(ink, 0.75));
    } else if (overT) {
        if (he > 0.5)
            a_.tip = MapTip{QStringLiteral("Move to Trash"), T};
        p_.setOpacity(1);
        p_.setPen(Qt::NoPen);
        p_.setBrush(withAlpha(QColor(255, 255, 255, 217), alpha * he));
        p_.drawEllipse(T.adjusted(-8, -7, 8, 7));
        p_.setOpacity(alpha * he);
        drawSymbol(p_, T, "trash", 15, shade(MapColors::trashHot, 0), QFont::Medium);
    } else {
        p_.setOpacity(alpha * he);
        drawSymbol(p_, T, "trash", 15, withAlpha(ink, 0.75));
    }

    // `D` stays a null rectangle for non-folders but is still recorded with the actions.
    QRectF D;
    if (node.isFolder) {
        // The details button sits 30 points left of the trash button.
        D = T.translated(-30, 0);
        p_.setOpacity(alpha * he);
        if (over(D)) {
            if (he > 0.5)
                a_.tip = MapTip{QStringLiteral("Details"), D};
            p_.setOpacity(1);
            p_.setPen(Qt::NoPen);
            p_.setBrush(withAlpha(ink, 0.14 * alpha * he));
            p_.drawEllipse(D.adjusted(-8, -7, 8, 7));
            p_.setOpacity(alpha * he);
            drawSymbol(p_, D, "info.circle", 15, ink, QFont::Medium);
        } else {
            drawSymbol(p_, D, "info.circle", 15, withAlpha(ink, 0.75));
        }
    }
    // Records both button rectangles under the node's id for this frame.
    a_.actions.insert(node.id, BoxActions{D, T});
}

void TilePainter::selectionMark(const QRectF& r, double radius, bool container, const QColor& ink,
                                const QColor& fill, double alpha, double he)
{
    p_.setOpacity(1);
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(withAlpha(ink, alpha), 3));
    // The 3-point ring is inset by 1.5 so it stays inside the tile. Its radius shrinks by the same
    // amount to keep the corners concentric, with a minimum of 2.
    p_.drawPath(continuousRect(r.adjusted(1.5, 1.5, -1.5, -1.5), std::max(radius - 1.5, 2.0)));
    // On containers the check badge moves left by 64 points as hover rises, clearing the header
    // buttons.
    const double c = container ? 64 * he : 0;
    const QRectF badge(r.right() - 30 - c, r.top() + 8, 22, 22);
    p_.setPen(Qt::NoPen);
    p_.setBrush(withAlpha(ink, alpha));
    p_.drawEllipse(badge);
    p_.setOpacity(alpha);
    drawSymbol(p_, badge, "checkmark", 11, fill, QFont::Bold);
}

} // namespace nookly
