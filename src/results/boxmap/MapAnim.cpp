/*
 * Implements MapAnim::adopt, which swaps in a newly planned level while carrying each surviving
 * box's animation state over by id.
 */
#include "results/boxmap/MapAnim.h"

namespace nookly {

void MapAnim::adopt(MapLevel level)
{
    const auto n = size_t(level.order.size());
    std::vector<double> v(n, 0.0), w(n, 1.0), p(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const int old = lvl.indexOf(level.order[qsizetype(i)]);
        if (old < 0)
            continue;
        if (size_t(old) < val.size())
            v[i] = val[size_t(old)];
        if (size_t(old) < hw.size())
            w[i] = hw[size_t(old)];
        if (size_t(old) < hp.size())
            p[i] = hp[size_t(old)];
    }
    lvl = std::move(level);
    val = std::move(v);
    hw = std::move(w);
    hp = std::move(p);
    // Rectangles and the hittable list belonged to the old order, so they stay empty until the
    // next step places the new boxes.
    rects.assign(n, QRectF());
    hittable.clear();
}

} // namespace nookly
