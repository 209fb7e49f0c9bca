#include "results/boxmap/Step.h"

#include "results/boxmap/LevelPlan.h"

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr double zoomSeconds = 0.62;
constexpr double minWeight = 0.0000001;

// Eases `cur` toward `target` at `rate`, snapping when within `snap`. True while
// still short of the target.
bool ease(double& cur, double target, double rate, double snap)
{
    if (std::abs(target - cur) > snap) {
        cur += rate * (target - cur);
        return true;
    }
    cur = target;
    return false;
}

void layLevel(MapAnim& a, const QRectF& base)
{
    const auto n = size_t(a.lvl.order.size());
    std::vector<double> weights(n);
    bool anything = false;
    for (size_t i = 0; i < n; ++i) {
        weights[i] = std::max(a.val[i] * a.hw[i], minWeight);
        anything |= weights[i] > minWeight;
    }
    a.hittable.clear();
    // Floored weights keep a hairline place beside a real box; with nothing
    // left (the last item moved to the Trash) they would share the whole
    // canvas, and a gone box would fill it.
    if (!anything) {
        a.rects.assign(n, QRectF());
        return;
    }
    rowLayout(weights, a.lvl.rows, base, a.rects);
    for (size_t i = 0; i < n; ++i)
        if (a.rects[i].width() > 4 && a.rects[i].height() > 0)
            a.hittable.push_back(int(i));
}

bool stepZoom(MapAnim& a, const QSizeF canvas, double now, StepResult& result)
{
    MapZoom& z = *a.zoom;
    z.t = std::clamp(z.t + std::min(now - a.lastStep, 0.05) * z.dir / zoomSeconds, 0.0, 1.0);
    const double e = z.r0 + (1 - z.r0) * smooth(z.t);
    const double g = e < 0.9999 ? (1 - e) * z.L / (e * std::max(z.O, 1e-9)) : 0;

    const auto gn = size_t(z.ghost.order.size());
    std::vector<double> gw(gn);
    const int keyIndex = z.ghost.indexOf(z.key);
    for (size_t j = 0; j < gn; ++j) {
        const double v = int(j) == keyIndex ? z.L : g * (j < z.gval.size() ? z.gval[j] : 0);
        gw[j] = std::max(v, minWeight);
    }
    rowLayout(gw, z.ghost.rows, QRectF(QPointF(0, 0), canvas), a.ghostRects);
    a.zoomRect = keyIndex >= 0 ? std::optional<QRectF>(a.ghostRects[size_t(keyIndex)]) : std::nullopt;

    const auto n = size_t(a.lvl.order.size());
    a.bloom.resize(n);
    for (size_t j = 0; j < n; ++j) {
        const double delay = 0.12 + 0.03 * double(std::min<size_t>(j, 10));
        a.bloom[j] = std::clamp((z.t - delay) / (1 - delay), 0.0, 1.0);
    }

    if (!z.finishing && ((z.dir > 0 && z.t >= 1) || (z.dir < 0 && z.t <= 0))) {
        z.finishing = true;
        result.endZoom = true;
        result.serial = z.serial;
    }
    return true;
}

} // namespace

QRectF contentRect(QSizeF canvas, qsizetype depth)
{
    const double i = depth == 0 ? 0 : 10;
    return QRectF(i, i, canvas.width() - 2 * i, canvas.height() - 2 * i);
}

double hoverGrowth(const Node* node, const QRectF* rect, double currentGrowth)
{
    if (!node || !rect)
        return 1.12;
    if (node->isFolder || node->group || node->others)
        return 1.1;
    const double s = std::sqrt(currentGrowth);
    const double w0 = rect->width() / s, h0 = rect->height() / s;
    const double needW = std::max(std::min(double(node->name.size()) * 8.2 + 40, 360.0), w0);
    const double needH = std::max(118.0, h0);
    const double ratio = w0 * h0 <= 1 ? needW * needH : needW * needH / (w0 * h0);
    return std::clamp(ratio, 1.12, 1.6);
}

StepResult step(MapAnim& a, const MapModel& m, QSizeF canvas, double now)
{
    StepResult result;
    bool moving = false;
    const qsizetype depth = m.depth();
    const QRectF content = contentRect(canvas, depth);
    const QString sig = m.levelSig();

    // 1. Level check.
    if (a.lvl.sig != sig && !a.zoom) {
        MapLevel level = planLevel(m, m.stack(), content.size());
        level.sig = sig;
        a.adopt(std::move(level));
    }
    const auto n = size_t(a.lvl.order.size());
    if (a.val.size() != n) // a level set from outside the step
        a.adopt(MapLevel(a.lvl));

    // 2. Targets, and the current node records: the plan's nodes are the
    // level's own, except for the Others node it makes anew.
    const QList<Node> plan = m.plan(content.width() * content.height());
    std::vector<double> target(n, 0.0);
    for (const Node& node : plan) {
        const int i = a.lvl.indexOf(node.id);
        if (i < 0)
            continue;
        target[size_t(i)] = node.gb;
        if (a.lvl.source[size_t(i)] < 0)
            a.lvl.others = node;
    }

    // 3. Time. A frame run again before the time moved moves nothing: what it
    // draws is what the last one drew, and the glass over the map need not
    // blur it again.
    const double dt = std::clamp(now - a.lastStep, 0.0, 0.05);
    const double kv = 1 - std::exp(-9 * dt);
    const double kh = 1 - std::exp(-11 * dt);

    // 4, 5. Values, hover growth and hover progress.
    const int hovered = a.zoom ? -1 : a.hoveredIndex();
    for (size_t i = 0; i < n; ++i) {
        double& v = a.val[i];
        if (std::abs(target[i] - v) > std::max(target[i] * 0.0005, 0.000001)) {
            v = std::max(v + kv * (target[i] - v), 0.0);
            moving = true;
        } else {
            v = target[i];
        }
        double growTarget = 1, progressTarget = 0;
        if (int(i) == hovered) {
            const QString& id = a.lvl.order[qsizetype(i)];
            if (!a.growFor || a.growFor->first != id) {
                const QRectF* r = i < a.rects.size() && !a.rects[i].isNull() ? &a.rects[i] : nullptr;
                a.growFor = std::pair(id, hoverGrowth(a.lvl.node(int(i)), r, a.hw[i]));
            }
            growTarget = a.growFor->second;
            progressTarget = 1;
        }
        moving |= ease(a.hw[i], growTarget, kh, 0.0008);
        moving |= ease(a.hp[i], progressTarget, kh, 0.004);
    }

    // 6. Growth bookkeeping; `hw` holds only boxes of the level, so a box that
    // left on a re-plan can't keep `growing` set.
    if (!a.hovered)
        a.growFor.reset();
    a.growing = std::any_of(a.hw.begin(), a.hw.end(), [](double w) { return std::abs(w - 1) > 0.002; });

    // 7. Child previews.
    if (a.innerHot && !a.innerHp.contains(*a.innerHot))
        a.innerHp.insert(*a.innerHot, 0.0);
    for (auto it = a.innerHp.begin(); it != a.innerHp.end();) {
        const double tgt = a.innerHot && it.key() == *a.innerHot ? 1 : 0;
        if (std::abs(tgt - it.value()) > 0.004) {
            it.value() += kh * (tgt - it.value());
            moving = true;
            ++it;
        } else if (tgt == 0) {
            it = a.innerHp.erase(it);
        } else {
            it.value() = 1;
            ++it;
        }
    }

    // 9. Zoom.
    if (a.zoom)
        moving |= stepZoom(a, canvas, now, result);

    // 10. Layout.
    layLevel(a, a.zoomRect ? a.zoomRect->adjusted(10, 10, -10, -10) : content);

    // 11. Settled re-plan, once per set of planned nodes.
    if (!moving && !a.zoom && !a.hovered) {
        QStringList ids;
        ids.reserve(plan.size());
        for (const Node& node : plan)
            ids.append(node.id);
        ids.sort();
        const QString key = ids.join(u'|');
        const bool thin = std::any_of(plan.begin(), plan.end(), [&](const Node& node) {
            const int i = a.lvl.indexOf(node.id);
            if (i < 0)
                return false;
            const QRectF& r = a.rects[size_t(i)];
            return std::min(r.width(), r.height()) < 14;
        });
        if (thin && a.replannedFor != key) {
            a.replannedFor = key;
            MapLevel level = planLevel(m, m.stack(), content.size());
            level.sig = a.lvl.sig;
            a.adopt(std::move(level));
            for (const Node& node : plan)
                if (const int i = a.lvl.indexOf(node.id); i >= 0)
                    a.val[size_t(i)] = node.gb;
            a.relayout = 0;
            moving = true;
            layLevel(a, content); // this frame already shows the new rows
        }
    }

    // 12. Fade after a re-plan.
    if (a.relayout < 1) {
        a.relayout = std::min(a.relayout + dt / 0.3, 1.0);
        moving = true;
    }

    a.lastStep = now;
    result.moving = moving || a.zoom.has_value();
    return result;
}

} // namespace nookly
