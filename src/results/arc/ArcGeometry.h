#pragma once

#include "results/arc/ArcState.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <array>
#include <numbers>

namespace nookly {

// The ring: blocks stand on a flat ring seen at a slant, pointing outward from
// its inner edge. Ring units before the camera's scale; angles clockwise as seen.
namespace Ring {
inline constexpr double inner = 222;    // radius of the inner edge
inline constexpr double squash = 0.66;  // vertical squash of the ground plane
inline constexpr double lift = 0.9;     // factor on every height and lift
inline constexpr double spacing = 6;    // added to every width when laid out
inline constexpr double budget = 1.3 * std::numbers::pi * inner;
inline constexpr double maxGap = 60;    // per unit of presence
inline constexpr double start = -(std::numbers::pi / 2 + 0.05);
} // namespace Ring

// Where (u along the radius, v across) of a block at angle `th`, lifted by
// `lift` screen points, lands on screen under camera `cam`.
QPointF project(const ArcFit& cam, double th, double u, double v, double lift);

// A block's footprint: a rectangle len × wid (u from 0, v centred) with squarish
// rounded corners, 24 points.
std::array<QPointF, 24> footprint(double len, double wid);

// Convex hull by the monotone chain; points on a straight edge and repeated
// points are dropped. Fewer than three distinct points come back sorted.
QPolygonF convexHull(QPolygonF points);

// One block as the frame sees it.
struct Geo {
    ArcBlock b;
    QPolygonF top;    // top face, 24 points
    QPolygonF hull;   // the whole block's silhouette
    QPolygonF ground; // footprint on the ground without hover: the shadow's start
    double depth = 0; // larger is nearer
    QPointF end;      // a label's leader starts here…
    QPointF out;      // …and its box is anchored here
    double ux = 0;
    double uy = 0;
    double drop = 0;  // on-screen height of the sides
    std::array<QPointF, 4> corners{}; // top face before rounding: (outer,+v) (inner,+v) (inner,−v) (outer,−v)
};

// Sets every block's angle along the ring (`blocks` in `ord` order). While
// leaving, the ring's end stays where it was on the first leaving frame.
void layoutRing(QList<ArcBlock>& blocks, std::optional<double>& exitEnd, bool leaving);

// One Geo per block, in the blocks' order; `full` builds them at full presence
// and without hover (for the camera).
QList<Geo> build(const QList<ArcBlock>& blocks, const ArcFit& cam, bool full);

// The camera that fits `blocks` (laid out) into `canvas`.
ArcFit fitTarget(const QList<ArcBlock>& blocks, bool leaving, QSizeF canvas);

// What one frame's layout gives the painting and the labels.
struct ArcFrame {
    QList<Geo> geos; // far to near
    ArcFit cam;      // eased camera
    double maxHv = 0;
    double maxGB = 1;
    int blockCount = 0; // every block, also entering or leaving
};

// The geometric half of a frame: ring layout (angles written back), camera
// eased one step (`fit`, `fitMoving`) and the live outlines (`hulls`).
ArcFrame layoutFrame(ArcState& state, QSizeF canvas);

} // namespace nookly
