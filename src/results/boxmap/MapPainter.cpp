/*
 * Paints one box-map frame from the state the step left in MapAnim. Ghost boxes of a level being
 * zoomed away go first, then the opened level's backdrop and the current boxes in one banded fill
 * pass. The marks on each box follow on this thread, then the tip. boxTone picks each box's base
 * colour and shade amount, and drawMap wraps the whole paint in paintOnOneThread.
 */
#include "results/boxmap/MapPainter.h"

#include "results/boxmap/MapText.h"
#include "results/boxmap/PreviewPainter.h"
#include "results/boxmap/TilePainter.h"

#include "style/ColorMath.h"
#include "style/KindStyle.h"
#include "style/Tooltip.h"
#include "style/kit/BandPaint.h"
#include "style/kit/OneThreadPaint.h"
#include "style/kit/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace nookly {

BoxTone boxTone(const Node& node, std::optional<std::uint32_t> tint, int rank, int of, bool dark)
{
    using namespace MapColors;
    // The Others slot ignores tint and kind: a flat bucket colour, unshaded.
    if (node.others)
        return {dark ? bucketDark : bucketLight, 0};
    if (!dark && tint == kindHex(Kind::system))
        tint = systemTintLight;
    // Without a tint the box takes its kind's colour, with a lighter system colour in light mode,
    // and is not shaded.
    std::uint32_t base = tint ? *tint : (!dark && node.kind == Kind::system ? systemBoxLight : kindHex(node.kind));
    if (dark)
        base = darkTone(base);
    if (!tint)
        return {base, 0};
    // Shade grows with rank. With of = 5 and rank 2, t = 0.5, so the amount is 0.03 + 0.09 = 0.12
    // in dark mode or 0.12 + 0.21 = 0.33 in light mode; a lone box gets t = 0.
    const double t = of >= 2 ? double(rank) / (of - 1) : 0;
    return {base, dark ? 0.03 + 0.18 * t : 0.12 + 0.42 * t};
}

namespace {

// One box of the frame: where it is drawn and how, in painting order.
struct Tile {
    const Node* node;
    TileShape shape;
    std::optional<std::uint32_t> tint;
    int rank, of;
    double alpha, hover;
};

// The boxes' fills, band by band at once; what lies on them after, on this
// thread, as it lays out text through caches that are not shared.
void paintTiles(QPainter& p, MapAnim& a, const MapModel& m, const std::vector<Tile>& tiles, bool dark,
                const BandPainting& under = {})
{
    // Each band fills only the tiles whose rectangle, grown by a point, reaches it, and `under`
    // paints first so the backdrop lies beneath the boxes.
    paintInBands(p, [&](QPainter& band, const QRectF& reach) {
        band.setRenderHint(QPainter::Antialiasing);
        if (under)
            under(band, reach);
        for (const Tile& t : tiles)
            if (t.shape.r.adjusted(-1, -1, 1, 1).intersects(reach))
                fillTile(band, *t.node, t.shape, t.tint, t.rank, t.of, t.alpha, dark);
    });
    TilePainter marks(p, a, m, dark);
    for (const Tile& t : tiles)
        marks.marks(*t.node, t.shape, t.tint, t.rank, t.of, t.alpha, t.hover);
}

void paintMap(QPainter& p, MapAnim& a, const MapModel& m, QSizeF canvas, bool dark)
{
    // The tip is cleared first; one is drawn at the end only if it was set again during this
    // paint.
    a.tip.reset();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Ghosts of the level being left, tinted as that level was.
    if (a.zoom) {
        const MapZoom& z = *a.zoom;
        std::vector<int> ghosts;
        for (qsizetype j = 0; j < z.ghost.order.size(); ++j)
            if (z.ghost.order[j] != z.key && size_t(j) < a.ghostRects.size() && a.ghostRects[size_t(j)].width() > 1)
                ghosts.push_back(int(j));
        const int of = int(ghosts.size());
        std::vector<Tile> tiles;
        for (int rank = 0; rank < of; ++rank) {
            const Node* node = z.ghost.node(ghosts[size_t(rank)]);
            const auto shape = tileShape(a.ghostRects[size_t(ghosts[size_t(rank)])], 1, 1);
            if (node && shape)
                tiles.push_back(Tile{node, *shape, z.ghost.tint, rank, of, 1, 0});
        }
        paintTiles(p, a, m, tiles, dark);
    }

    // The opened level's background stands where the zoomed box is.
    std::optional<QPainterPath> backdrop;
    QColor backdropColour;
    // The backdrop fills the zoom rectangle, or the whole canvas when none is set, inset by 3
    // points.
    if (m.depth() > 0 || a.zoom) {
        const QRectF r = a.zoomRect.value_or(QRectF(QPointF(), canvas)).adjusted(3, 3, -3, -3);
        if (r.width() > 0 && r.height() > 0) {
            std::uint32_t colour = dark ? MapColors::backdropDark : MapColors::backdropLight;
            if (const auto tint = a.lvl.tint)
                colour = dark ? darkTone(*tint) : (*tint == kindHex(Kind::system) ? MapColors::systemTintLight : *tint);
            // The corner radius is the shorter side over 4.2, held to 3 to 14 points: a
            // 40-point-wide rectangle gets about 9.5, and a full canvas gets 14.
            backdrop = continuousRect(r, std::clamp(std::min(r.width(), r.height()) / 4.2, 3.0, 14.0));
            backdropColour = shade(colour, 0);
        }
    }

    std::vector<int> boxes;
    // Boxes of 1 point or less are skipped, and rank is counted over the visible ones only, so
    // shading spans what is shown.
    for (size_t i = 0; i < a.rects.size(); ++i)
        if (a.rects[i].width() > 1 && a.rects[i].height() > 1)
            boxes.push_back(int(i));
    const double sr = smooth(a.relayout);
    const int of = int(boxes.size());
    std::vector<Tile> tiles;
    tiles.reserve(boxes.size());
    for (int rank = 0; rank < of; ++rank) {
        const int i = boxes[size_t(rank)];
        const Node* node = a.lvl.node(i);
        if (!node)
            continue;
        // Without a bloom entry, a box counts as fully shown.
        const double b = size_t(i) < a.bloom.size() ? a.bloom[size_t(i)] : 1;
        // With bloom and relayout at 1, alpha and scale are both 1. At relayout 0 they fall to
        // 0.55 and 0.985 of that.
        const double alpha = smooth(b) * (0.55 + 0.45 * sr);
        const double scale = (0.94 + 0.06 * smooth(b)) * (0.985 + 0.015 * sr);
        if (const auto shape = tileShape(a.rects[size_t(i)], alpha, scale))
            tiles.push_back(Tile{node, *shape, a.lvl.tint, rank, of, alpha, a.hp[size_t(i)]});
    }
    paintTiles(p, a, m, tiles, dark, [&](QPainter& band, const QRectF&) {
        if (backdrop)
            band.fillPath(bandCopy(*backdrop), backdropColour);
    });

    if (a.tip)
        tooltipDraw(p, a.tip->text, a.tip->anchor, canvas);
    p.restore();
}

} // namespace

void drawMap(QPainter& p, MapAnim& a, const MapModel& m, QSizeF canvas, bool dark)
{
    paintOnOneThread([&] { paintMap(p, a, m, canvas, dark); });
}

} // namespace nookly
