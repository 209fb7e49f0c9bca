/*
 * Places a frame's labels and action bars by arithmetic on its geometry: labelOrder and sizeRanks
 * order and rank the candidates, labelAlpha and wantsLabel decide which show and how strongly, and
 * labelBox, collides, placeBar and barArea position the boxes. hangOf sets both a box's anchor and
 * its push, so box and bar agree on the side.
 */
#include "results/arc/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nookly {

QList<int> labelOrder(const QList<Geo>& geos)
{
    QList<int> order(geos.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const ArcBlock& x = geos[a].b;
        const ArcBlock& y = geos[b].b;
        if (x.hv != y.hv)
            return x.hv > y.hv;
        return x.node.gb > y.node.gb;
    });
    return order;
}

QList<int> sizeRanks(const QList<Geo>& geos)
{
    QList<int> files;
    for (int i = 0; i < int(geos.size()); ++i)
        if (!isBucket(geos[i].b.node))
            files.append(i);
    std::stable_sort(files.begin(), files.end(),
                     [&](int a, int b) { return geos[a].b.node.gb > geos[b].b.node.gb; });
    QList<int> ranks(geos.size(), -1);
    for (int r = 0; r < int(files.size()); ++r)
        ranks[files[r]] = r;
    return ranks;
}

double labelAlpha(const ArcBlock& b, double maxHv)
{
    // Example: w = 0.2 and hv = 0 while something is hovered gives min(0.6, 1) × 0.3 = 0.18; with
    // nothing hovered the second factor is 1.
    return std::min(3 * b.w, 1.0) * (maxHv > 0.01 ? 0.3 + 0.7 * b.hv : 1.0);
}

double labelFactor(const Node& node, double maxGB)
{
    if (isBucket(node))
        return 0.3;
    // A file a quarter the largest size gets 0.5; the floors keep a negative size or a zero maxGB
    // from a NaN or a division by zero.
    return std::sqrt(std::max(node.gb, 0.0) / std::max(maxGB, 1e-9));
}

bool wantsLabel(const ArcBlock& b, double alpha, int rank, int blockCount, double g)
{
    if (alpha <= 0.02)
        return false;
    // Hovered blocks and buckets always qualify; otherwise only the ten largest files, and with
    // eleven or more blocks only once g reaches 0.35.
    return b.hv > 0.05 || isBucket(b.node) || (rank >= 0 && rank <= 9 && (blockCount < 11 || g >= 0.35));
}

Hang hangOf(double ux)
{
    return ux > 0.25 ? Hang::left : ux < -0.25 ? Hang::right : Hang::centre;
}

double lineStart(const QRectF& box, double width, Hang hang)
{
    switch (hang) {
    case Hang::left:
        return box.x();
    case Hang::right:
        return box.right() - width;
    case Hang::centre:
        break;
    }
    return box.x() + box.width() / 2 - width / 2;
}

QPointF labelAnchor(double ux, double uy)
{
    switch (hangOf(ux)) {
    case Hang::left:
        return {0, 0.5};
    case Hang::right:
        return {1, 0.5};
    case Hang::centre:
        break;
    }
    return uy < 0 ? QPointF(0.5, 1) : QPointF(0.5, 0);
}

QRectF labelBox(const Geo& g, QSizeF box, QSizeF canvas)
{
    const QPointF anchor = labelAnchor(g.ux, g.uy);
    double x = g.out.x() - anchor.x() * box.width();
    double y = g.out.y() - anchor.y() * box.height();
    switch (hangOf(g.ux)) {
    case Hang::left:
        x += 4;
        break;
    case Hang::right:
        x -= 4;
        break;
    case Hang::centre:
        y += g.uy < 0 ? -12 : 16;
        break;
    }
    // Clamped after the push, 8 points from the sides and 4 from top and bottom; the upper bound,
    // applied last, wins when the box cannot fit.
    x = std::min(std::max(x, 8.0), canvas.width() - box.width() - 8);
    y = std::min(std::max(y, 4.0), canvas.height() - box.height() - 4);
    return {x, y, box.width(), box.height()};
}

bool collides(const QRectF& box, const QList<QRectF>& placed)
{
    return std::any_of(placed.cbegin(), placed.cend(),
                       [&](const QRectF& r) { return box.intersects(r.adjusted(-6, -4, 6, 4)); });
}

BarPlace placeBar(const QRectF& label, double ux, QSizeF sizeText, double sizeY, bool folder, QPointF end,
                  QSizeF canvas)
{
    const double barW = folder ? 98 : 66;
    const double sl = lineStart(label, sizeText.width(), hangOf(ux));
    const double rightPlace = sl + sizeText.width() + 10;
    const double leftPlace = sl - barW - 10;
    // The bar follows the size text unless the label hangs right; past the right margin it moves
    // before, and left of 8 it returns after, even if it then overflows.
    double x = hangOf(ux) == Hang::right ? leftPlace : rightPlace;
    if (x + barW > canvas.width() - 8)
        x = leftPlace;
    if (x < 8)
        x = rightPlace;
    // Centres the 34-high bar on the size line; the lower clamp leaves 34 plus 4 points above the
    // canvas bottom.
    double y = sizeY + sizeText.height() / 2 - 17;
    y = std::min(std::max(y, 4.0), canvas.height() - 38);

    BarPlace place;
    place.bar = QRectF(x, y, barW, 34);
    auto button = [&](double dx) { return QRectF(x + dx, y + 2, 30, 30); };
    place.rects.finder = button(3);
    if (folder) {
        place.rects.info = button(33);
        place.rects.trash = button(63);
    } else {
        place.rects.trash = button(33);
    }
    // By hand: QRectF::united skips empty rectangles, and a point is one.
    const double left = std::min({label.left(), place.bar.left(), end.x()});
    const double top = std::min({label.top(), place.bar.top(), end.y()});
    const double right = std::max({label.right(), place.bar.right(), end.x()});
    const double bottom = std::max({label.bottom(), place.bar.bottom(), end.y()});
    place.rects.zone = QRectF(QPointF(left - 12, top - 10), QPointF(right + 12, bottom + 10));
    return place;
}

QRectF barArea(const ArcActions& a)
{
    // A file's bar has no info rect, so finder stands in and leaves the union unchanged.
    const QRectF info = a.info.isNull() ? a.finder : a.info;
    return a.finder.united(a.trash).united(info).adjusted(-10, -8, 10, 8);
}

} // namespace nookly
