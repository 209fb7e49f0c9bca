#pragma once

#include "results/arc/ArcGeometry.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace nookly {

// Where the labels, leaders and action bars of a frame go: pure arithmetic
// over the frame's outlines, so the placing can be tested without painting.

// Label candidates as indices into `geos`: hovered first, then the larger ones
// (equal in both: drawing order).
QList<int> labelOrder(const QList<Geo>& geos);

// Each block's rank by size among the blocks that are not buckets (0 the
// largest; equal sizes in drawing order); −1 for a bucket.
QList<int> sizeRanks(const QList<Geo>& geos);

// Opacity of a block's label: fades in with presence; while any block is
// hovered the others fade to 30 %.
double labelAlpha(const ArcBlock& b, double maxHv);

// The block's size factor for its label (0.3 for a bucket).
double labelFactor(const Node& node, double maxGB);

// Whether a candidate gets a label at all.
bool wantsLabel(const ArcBlock& b, double alpha, int rank, int blockCount, double g);

// The side a label hangs from, by the horizontal direction of its block.
enum class Hang { left, right, centre };
Hang hangOf(double ux);

// Where a line of `width` starts in a label's `box`: at the side the label
// hangs from, or centred.
double lineStart(const QRectF& box, double width, Hang hang);

// The label's anchor in its box, by the block's direction: (0, .5) leading,
// (1, .5) trailing, (.5, 1) bottom, (.5, 0) top.
QPointF labelAnchor(double ux, double uy);

// The label box of a measured size `box`, anchored at the block's `out` point,
// pushed off it and kept inside the canvas.
QRectF labelBox(const Geo& g, QSizeF box, QSizeF canvas);

// A label drops when it meets an earlier label or bar, each grown by 6 points
// left and right and 4 above and below.
bool collides(const QRectF& box, const QList<QRectF>& placed);

// The action bar beside a label's size line.
struct BarPlace {
    QRectF bar;
    ArcActions rects;
};
BarPlace placeBar(const QRectF& label, double ux, QSizeF sizeText, double sizeY, bool folder, QPointF end,
                  QSizeF canvas);

// The whole bar a pointer may move over without losing the focus: its buttons
// grown by 10 points left and right and 8 above and below.
QRectF barArea(const ArcActions& a);

} // namespace nookly
