/*
 * Pointer hit testing against the rectangles the last step and paint stored in MapAnim. boxAt
 * scans hittable boxes, buttonAt tests the hovered box's recorded buttons, and hoverAt combines
 * both to update hover, the hot preview and `pointer`, setting `dirty` on any change.
 */
#include "results/boxmap/MapHit.h"

namespace nookly {

int boxAt(const MapAnim& a, QPointF p)
{
    // The first box in `hittable` order that contains the point wins.
    for (int i : a.hittable)
        if (a.rects[size_t(i)].contains(p))
            return i;
    return -1;
}

MapButton buttonAt(const MapAnim& a, std::optional<QPointF> p, double slop)
{
    if (!p || !a.hovered)
        return MapButton::none;
    const auto it = a.actions.constFind(*a.hovered);
    if (it == a.actions.cend())
        return MapButton::none;
    // Trash is tested before Details, so where the grown rectangles overlap, trash takes the
    // point.
    if (it->remove.adjusted(-slop, -slop, slop, slop).contains(*p))
        return MapButton::trash;
    if (!it->open.isNull() && it->open.adjusted(-slop, -slop, slop, slop).contains(*p))
        return MapButton::details;
    return MapButton::none;
}

bool hoverAt(MapAnim& a, QPointF p)
{
    // While a zoom runs, hover is frozen and the pointer is not even recorded.
    if (a.zoom)
        return false;
    // Compares against the button under the previous pointer, so entering or leaving a button
    // counts as a change even when the hovered box stays.
    bool changed = buttonAt(a, p) != buttonAt(a, a.pointer);
    a.pointer = p;

    const int current = a.hoveredIndex();
    const bool keep = current >= 0 && size_t(current) < a.rects.size() &&
                      a.rects[size_t(current)].adjusted(-2, -2, 2, 2).contains(p);
    if (!keep) {
        const int under = boxAt(a, p);
        std::optional<QString> id;
        if (under >= 0)
            id = a.lvl.order[under];
        if (id != a.hovered) {
            a.hovered = id;
            changed = true;
        }
    }

    std::optional<QString> hot;
    if (a.hovered)
        if (const auto it = a.inner.constFind(*a.hovered); it != a.inner.cend())
            for (const PreviewEntry& e : *it)
                if (e.rect.contains(p)) {
                    hot = e.node.id;
                    break;
                }
    if (hot != a.innerHot) {
        a.innerHot = hot;
        changed = true;
    }
    if (changed)
        a.dirty = true;
    return changed;
}

bool hoverLeft(MapAnim& a)
{
    a.pointer.reset();
    if (!a.hovered)
        return false;
    a.hovered.reset();
    a.innerHot.reset();
    a.dirty = true;
    return true;
}

} // namespace nookly
