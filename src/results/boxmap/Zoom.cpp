#include "results/boxmap/Zoom.h"

#include "results/boxmap/LevelPlan.h"

namespace nookly {

namespace {

double othersSum(const MapLevel& level, const std::vector<double>& values, const QString& key)
{
    double sum = 0;
    for (qsizetype j = 0; j < level.order.size(); ++j)
        if (level.order[j] != key && size_t(j) < values.size())
            sum += values[size_t(j)];
    return sum;
}

// The signature without its depth: the filters, the item count and the scan.
QString withoutDepth(const QString& sig)
{
    QStringList parts = sig.split(u'|');
    if (parts.size() > 3)
        parts.removeAt(3);
    return parts.join(u'|');
}

// What the user chose of the signature: browse, safety, owner and kinds.
QString filtersOf(const QString& sig)
{
    const QStringList parts = sig.split(u'|');
    return parts.mid(0, 3).join(u'|') + u'|' + parts.value(4);
}

} // namespace

bool openWithZoom(MapAnim& a, MapModel& m, const Node& requested, QSizeF size, double now)
{
    const Node node = requested; // it may live in the level replaced below
    if (a.zoom || !a.hasRect(node.id))
        return false;
    MapZoom z;
    z.ghost = a.lvl;
    z.gval = a.val;
    z.L = a.valueOf(node.id, node.gb);
    z.O = othersSum(z.ghost, z.gval, node.id);
    a.hovered.reset();

    m.open(node);

    const double i = m.depth() > 0 ? 20 : 0;
    const QSizeF area(size.width() - i, size.height() - i);
    MapLevel level = planLevel(m, m.stack(), area);
    level.sig = m.levelSig();
    const auto n = size_t(level.order.size());
    a.lvl = std::move(level);
    a.val.assign(n, 0.0);
    a.hw.assign(n, 1.0);
    a.hp.assign(n, 0.0);
    a.rects.assign(n, QRectF());
    a.hittable.clear();
    for (const Node& planned : m.plan(area.width() * area.height()))
        if (const int j = a.lvl.indexOf(planned.id); j >= 0)
            a.val[size_t(j)] = planned.gb;
    a.bloom.assign(n, 0.0);

    z.key = node.id;
    z.t = 0;
    z.dir = 1;
    z.r0 = z.L / std::max(z.L + z.O, 1e-9);
    z.done = [](MapZoom&) {};
    z.serial = ++a.zoomSerial;
    a.zoom = std::move(z);
    a.lastStep = now;
    a.dirty = true;
    return true;
}

bool goBack(MapAnim& a, MapModel& m, QSizeF size, double now)
{
    const QList<DiskLevel> stack = m.stack();
    if (a.zoom || stack.isEmpty() || !stack.last().fromID)
        return false;
    QList<DiskLevel> parent = stack;
    parent.removeLast();
    const double i = parent.isEmpty() ? 0 : 20;
    const QSizeF area(size.width() - i, size.height() - i);

    MapZoom z;
    z.ghost = planLevel(m, parent, area);
    z.ghost.sig = QStringLiteral("ghost");
    z.gval.assign(size_t(z.ghost.order.size()), 0.0);
    for (const Node& planned : m.plan(area.width() * area.height(), parent))
        if (const int j = z.ghost.indexOf(planned.id); j >= 0)
            z.gval[size_t(j)] = planned.gb;
    z.key = *stack.last().fromID;
    const int k = z.ghost.indexOf(z.key);
    z.L = k >= 0 && z.gval[size_t(k)] > 0 ? z.gval[size_t(k)] : 1;
    z.O = othersSum(z.ghost, z.gval, z.key);
    a.hovered.reset();

    z.t = 1;
    z.dir = -1;
    z.r0 = z.L / std::max(z.L + z.O, 1e-9);
    // The stack may change during the zoom (another Back, a breadcrumb, a
    // filter): leave only the level this zoom shows, and keep the ghost only
    // when the model came back to the level it was planned from. A move that
    // ended meanwhile changed the sizes it was planned with: the step then
    // plans the level again, easing from the ghost's values.
    const qsizetype leaving = stack.size();
    const std::optional<QString> leavingFrom = stack.last().fromID;
    const QString plannedFor = m.levelSig();
    z.done = [&a, &m, leaving, leavingFrom, parent, plannedFor](MapZoom& ended) {
        const QList<DiskLevel> now = m.stack();
        if (now.size() == leaving && now.last().fromID == leavingFrom)
            m.back();
        const QString sig = m.levelSig();
        if (m.stack() == parent && filtersOf(sig) == filtersOf(plannedFor)) {
            const auto n = size_t(ended.ghost.order.size());
            a.lvl = std::move(ended.ghost);
            a.lvl.sig = withoutDepth(sig) == withoutDepth(plannedFor) ? sig : QString();
            a.val = std::move(ended.gval);
            a.hw.assign(n, 1.0);
            a.hp.assign(n, 0.0);
            a.rects.assign(n, QRectF());
            a.hittable.clear();
        } else {
            a.lvl.sig.clear(); // the next step plans whatever the model now shows
        }
        a.dirty = true;
    };
    z.serial = ++a.zoomSerial;
    a.zoom = std::move(z);
    a.lastStep = now;
    a.dirty = true;
    return true;
}

bool endZoomNow(MapAnim& a)
{
    if (!a.zoom)
        return false;
    MapZoom ended = std::move(*a.zoom);
    a.zoom.reset();
    a.zoomRect.reset();
    a.bloom.clear();
    if (ended.done)
        ended.done(ended);
    a.dirty = true;
    return true;
}

bool endZoom(MapAnim& a, std::uint64_t serial)
{
    if (!a.zoom || a.zoom->serial != serial)
        return false;
    return endZoomNow(a);
}

} // namespace nookly
