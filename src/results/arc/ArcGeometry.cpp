/*
 * Turns the arc view's blocks into screen geometry. layoutRing spreads the blocks' angles around
 * the ring. build projects each block's rounded footprint onto the squashed ring under a camera,
 * giving its top face, ground shadow, hull, depth and leader ends. fitTarget builds the blocks at
 * unit scale to choose a camera that fits the canvas. layoutFrame runs these each frame: it writes
 * the angles back, eases state.fit toward the target, and refreshes state.hulls in depth order.
 */
#include "results/arc/ArcGeometry.h"

#include "results/arc/Hash.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace nookly {

// Maps a point at angle th, a radius of inner + u and a tangential offset v onto the screen. The
// vertical is squashed, and lift is subtracted in screen units.
QPointF project(const ArcFit& cam, double th, double u, double v, double lift)
{
    const double c = std::cos(th), s = std::sin(th);
    return {cam.x + cam.s * ((Ring::inner + u) * c - v * s),
            cam.y + Ring::squash * cam.s * ((Ring::inner + u) * s + v * c) - lift};
}

std::array<QPointF, 24> footprint(double len, double wid)
{
    // The corner radius is at most a fifth of either side and never more than 7: len 20 and wid 10
    // give r = 2.
    const double r = std::min({wid / 5, len / 5, 7.0});
    const double pi = std::numbers::pi;
    const QPointF centres[4] = {{len - r, wid / 2 - r}, {r, wid / 2 - r}, {r, r - wid / 2}, {len - r, r - wid / 2}};
    // Raising |cos| and |sin| to the power 0.7 pushes each corner's points outward from a circular
    // arc.
    auto sq = [](double t) { return (t < 0 ? -1.0 : 1.0) * std::pow(std::abs(t), 0.7); };
    std::array<QPointF, 24> pts;
    for (int corner = 0; corner < 4; ++corner)
        for (int j = 0; j < 6; ++j) {
            // Six steps of π/10 cover each quarter from 0 to π/2, so the four corners give the 24
            // points.
            const double phi = corner * pi / 2 + j * pi / 10;
            pts[size_t(corner * 6 + j)] = centres[corner] + QPointF(r * sq(std::cos(phi)), r * sq(std::sin(phi)));
        }
    return pts;
}

namespace {

// The sign of the turn o → a → b. Zero means the three points are collinear.
double cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

} // namespace

// Builds the hull as a monotone chain: points are sorted by x and then y, and a lower and an upper
// chain each drop points that do not make a strict turn.
QPolygonF convexHull(QPolygonF points)
{
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    // Repeated points first: three copies of one point would leave two.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Fewer than three distinct points are returned as they are.
    if (points.size() < 3)
        return points;
    QPolygonF lower, upper;
    for (QPointF p : points) {
        while (lower.size() >= 2 && cross(lower[lower.size() - 2], lower.back(), p) <= 0)
            lower.removeLast();
        lower.append(p);
    }
    for (auto it = points.crbegin(); it != points.crend(); ++it) {
        while (upper.size() >= 2 && cross(upper[upper.size() - 2], upper.back(), *it) <= 0)
            upper.removeLast();
        upper.append(*it);
    }
    // Each chain's last point is the other chain's first point, so both are dropped before
    // joining.
    lower.removeLast();
    upper.removeLast();
    return lower + upper;
}

void layoutRing(QList<ArcBlock>& blocks, std::optional<double>& exitEnd, bool leaving)
{
    // s1 is the ring length taken by each block's width plus spacing, weighted by w. s0 is the sum
    // of the weights.
    double s1 = 0, s0 = 0;
    for (const ArcBlock& b : blocks) {
        s1 += b.w * (b.W + Ring::spacing);
        s0 += b.w;
    }
    // The leftover budget is shared per unit of weight and capped at maxGap. For example, 30 left
    // over with s0 = 3 gives 10, and a ring over budget gets no gap.
    const double gap = std::min(std::max(Ring::budget - s1, 0.0) / std::max(s0, 1.0), Ring::maxGap);
    double total = 0;
    for (const ArcBlock& b : blocks)
        total += b.w * (b.W + Ring::spacing + gap) / Ring::inner;
    double a = Ring::start;
    // While leaving, the blocks end at exitEnd, which is fixed on the first such frame, instead of
    // starting at Ring::start.
    if (leaving) {
        if (!exitEnd)
            exitEnd = Ring::start + total;
        a = *exitEnd - total;
    }
    for (ArcBlock& b : blocks) {
        const double span = b.w * (b.W + Ring::spacing + gap) / Ring::inner;
        // A small offset taken from the id's hash, scaled by w, keeps each block's angle the same
        // from frame to frame.
        b.th = a + span / 2 + b.w * double(hashOf(b.node.id) % 100 - 50) / 1000;
        a += span;
    }
}

QList<Geo> build(const QList<ArcBlock>& blocks, const ArcFit& cam, bool full)
{
    QList<Geo> geos;
    geos.reserve(blocks.size());
    QPolygonF hullInput;
    hullInput.reserve(48);
    for (const ArcBlock& b : blocks) {
        // A full build ignores hover and treats every block as fully present, as fitTarget needs.
        const double h = full ? 0 : b.hv;
        const double p = full ? 1 : b.w;
        // At weight 0 a block keeps 55% of its length. Full hover adds 4% to the length and 6% to
        // the width.
        const double len = (1 + 0.04 * h) * b.L * (0.55 + 0.45 * p);
        const double wid = (1 + 0.06 * h) * std::max(p * b.W, 0.1);
        const double height = b.H * std::pow(p, 0.8);
        const double rise = Ring::lift * cam.s * (8 * h + height);
        const double baseLift = Ring::lift * cam.s * 8 * h;
        const auto fp = footprint(len, wid);

        Geo g;
        g.b = b;
        g.top.reserve(24);
        hullInput.clear();
        for (QPointF q : fp)
            g.top.append(project(cam, b.th, q.x(), q.y(), rise));
        hullInput += g.top;
        for (QPointF q : fp)
            hullInput.append(project(cam, b.th, q.x(), q.y(), baseLift));
        // The hull spans both the top face and the lifted base, so hit tests cover the whole
        // raised block.
        g.hull = convexHull(hullInput);
        // The shadow never follows hover: a hovered block floats over its
        // resting footprint, and the blurred shadows can stay as they are.
        if (h == 0) {
            g.ground.reserve(24);
            for (QPointF q : fp)
                g.ground.append(project(cam, b.th, q.x(), q.y(), 0));
        } else {
            const double len0 = b.L * (0.55 + 0.45 * p);
            const double wid0 = std::max(p * b.W, 0.1);
            for (QPointF q : footprint(len0, wid0))
                g.ground.append(project(cam, b.th, q.x(), q.y(), 0));
        }
        // Depth grows with sin(th), that is toward the lower, nearer half of the screen.
        g.depth = cam.y + Ring::squash * cam.s * (Ring::inner + len / 2) * std::sin(b.th);
        g.ux = std::cos(b.th);
        g.uy = std::sin(b.th);
        g.drop = Ring::lift * cam.s * height;
        g.corners = {project(cam, b.th, len, wid / 2, rise), project(cam, b.th, 0, wid / 2, rise),
                     project(cam, b.th, 0, -wid / 2, rise), project(cam, b.th, len, -wid / 2, rise)};
        // Blocks on the near half (uy > 0.2) start their leader at a fifth of their height instead
        // of the top.
        const double k = g.uy > 0.2 ? 0.2 : 1;
        const double e = Ring::lift * cam.s * (8 * h + k * height);
        // The leader is 40 screen units long whatever the scale, with the scale floored at 0.3
        // like fitTarget's minimum.
        const double d = cam.s > 0.3 ? 40 / cam.s : 40 / 0.3;
        g.end = project(cam, b.th, len + 4, 0, e);
        g.out = project(cam, b.th, len + d, 0, e);
        geos.append(std::move(g));
    }
    return geos;
}

ArcFit fitTarget(const QList<ArcBlock>& blocks, bool leaving, QSizeF canvas)
{
    // Blocks faded to a weight of 0.02 or less are not measured, unless the ring is leaving.
    QList<ArcBlock> kept;
    for (const ArcBlock& b : blocks)
        if (b.w > 0.02 || leaving)
            kept.append(b);
    const QList<Geo> geos = build(kept, ArcFit{1, 0, 0}, true);

    // The box starts at ±150 by ±80, so a small ring is not blown up to fill the canvas.
    double x0 = -150, y0 = -80, x1 = 150, y1 = 80;
    bool pointsLeft = false, pointsRight = false;
    for (const Geo& g : geos) {
        for (QPointF q : g.hull) {
            x0 = std::min(x0, q.x());
            x1 = std::max(x1, q.x());
            y0 = std::min(y0, q.y());
            y1 = std::max(y1, q.y());
        }
        pointsLeft |= g.ux < -0.25;
        pointsRight |= g.ux > 0.25;
    }
    // The side margins widen where blocks point sideways, to leave room for their labels.
    const double left = pointsLeft ? 150 : 40;
    const double right = pointsRight ? 160 : 40;
    const double w = canvas.width(), h = canvas.height();
    // The scale is kept between 0.3 and 1.5, with 240 of the height reserved and the ring centred
    // from 130 down.
    double s = std::min({(w - left - right) / (x1 - x0), (h - 240) / (y1 - y0), 1.5});
    s = std::max(s, 0.3);
    return {s, left + (w - left - right) / 2 - s * (x0 + x1) / 2, 130 + (h - 240) / 2 - s * (y0 + y1) / 2};
}

ArcFrame layoutFrame(ArcState& state, QSizeF canvas)
{
    QList<ArcBlock> list;
    list.reserve(state.blocks.size());
    for (const ArcBlock& b : std::as_const(state.blocks))
        list.append(b);
    std::sort(list.begin(), list.end(), [](const ArcBlock& a, const ArcBlock& b) { return a.ord < b.ord; });

    layoutRing(list, state.exitEnd, bool(state.leaving));
    ArcFrame frame;
    frame.blockCount = int(list.size());
    bool anyFile = false;
    double maxGB = 0;
    for (const ArcBlock& b : list) {
        state.blocks[b.node.id].th = b.th;
        frame.maxHv = std::max(frame.maxHv, b.hv);
        if (!isBucket(b.node)) {
            maxGB = anyFile ? std::max(maxGB, b.node.gb) : b.node.gb;
            anyFile = true;
        }
    }
    frame.maxGB = anyFile ? maxGB : 1;

    const ArcFit target = fitTarget(list, bool(state.leaving), canvas);
    // The first frame takes the target as it is. After that, the camera closes 12% of the gap each
    // frame: a gap of 100 becomes 88.
    ArcFit fit = state.fit.value_or(target);
    fit.s += (target.s - fit.s) * 0.12;
    fit.x += (target.x - fit.x) * 0.12;
    fit.y += (target.y - fit.y) * 0.12;
    state.fit = fit;
    state.fitMoving = std::abs(target.s - fit.s) > 0.0005 || std::abs(target.x - fit.x) > 0.3 ||
                      std::abs(target.y - fit.y) > 0.3;
    frame.cam = fit;

    frame.geos = build(list, fit, false);
    // A stable sort keeps the ord order among equal depths, and state.hulls below inherits this
    // back-to-front order.
    std::stable_sort(frame.geos.begin(), frame.geos.end(),
                     [](const Geo& a, const Geo& b) { return a.depth < b.depth; });
    state.hulls.clear();
    for (const Geo& g : frame.geos)
        state.hulls.append(ArcHull{g.b.node.id, g.hull, g.depth});
    return frame;
}

} // namespace nookly
