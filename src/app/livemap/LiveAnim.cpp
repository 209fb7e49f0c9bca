/*
 * Eases each group's value, fade-in and grey, and the fill share, by exponential smoothing. The
 * smoothing factor comes from the time step, so the motion per second stays the same at any frame
 * rate.
 */
#include "app/livemap/LiveAnim.h"

#include <algorithm>
#include <cmath>

namespace nookly {

void LiveAnim::step(const GroupSizes& sizes, double fraction, double now)
{
    const double dt = last_ ? std::min(now - *last_, 0.05) : 0.016;
    last_ = now;
    // At the first step's 0.016 s, e ≈ 0.07; at the 0.05 s cap, e ≈ 0.20.
    const double e = 1 - std::exp(-4.5 * dt);

    for (int i = 0; i < sizes.size(); ++i) {
        const QString& key = sizes.keys()[size_t(i)];
        double& v = v_[key];
        v += e * (double(sizes.values()[size_t(i)]) - v);
        double& s = shown_[key];
        s += e * (1 - s);
    }
    // A group that left the frame's sizes shrinks away; its fade-in stays.
    for (auto it = v_.begin(); it != v_.end(); ++it)
        if (!sizes.contains(it.key()))
            it.value() *= 1 - e;

    f_ += e * (fraction - f_);
    ck_ = 1 - std::exp(-3 * dt);
}

double LiveAnim::grey(const QString& key, double k, double g, bool dark)
{
    const double aim = dark ? 64 + g * (80 * k + 46) : 236 - g * (70 * k + 30);
    auto it = c_.find(key);
    // A key's first grey starts from the base level, then moves toward its aim by the factor from
    // the latest step.
    if (it == c_.end())
        it = c_.insert(key, baseGrey(dark));
    *it += (aim - *it) * ck_;
    return *it;
}

std::optional<double> LiveAnim::greyOf(const QString& key) const
{
    const auto it = c_.constFind(key);
    if (it == c_.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace nookly
