/*
 * Moves one number toward a target along the closed-form path of a damped spring. retarget samples
 * the position and velocity at `now` and stores them as the offset from the new target at t0_.
 * value, velocity and settled each evaluate state at the time elapsed since then, so they can be
 * called in any order and as often as wanted, with no stepping between frames. snap drops any
 * motion at once.
 */
#include "platform/state/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nookly {

void SpringMotion::snap(double value)
{
    target_ = value;
    offset0_ = velocity0_ = 0;
    moving_ = false;
}

void SpringMotion::retarget(double target, const Spring& spring, double now)
{
    const double position = value(now);
    const double speed = velocity(now);
    target_ = target;
    spring_ = spring;
    // Response is clamped so that w = 2π/response stays finite, and damping is clamped so it is
    // never negative.
    spring_.response = std::max(spring.response, 1e-3);
    spring_.damping = std::max(spring.damping, 0.0);
    offset0_ = position - target;
    velocity0_ = speed;
    t0_ = now;
    // Settled once within a thousandth of the distance still to go (never below
    // a tiny absolute step: opacities and brightness shifts move by less than 1).
    epsilon_ = std::max(1e-3 * std::abs(offset0_), 1e-5);
    // When the motion already sits on the new target with no speed, it is not moving, and settled
    // is true at once.
    moving_ = offset0_ != 0 || velocity0_ != 0;
}

void SpringMotion::state(double t, double& offset, double& velocity) const
{
    // This is the angular frequency: a response of 0.5 gives w ≈ 12.57.
    const double w = 2 * std::numbers::pi / spring_.response;
    const double z = spring_.damping;
    const double x0 = offset0_;
    const double v0 = velocity0_;
    // Critical damping gets its own formula because the other two divide by sqrt(1 - z²) or by r2
    // - r1, and both vanish at z = 1.
    if (std::abs(z - 1) < 1e-9) {
        const double b = v0 + w * x0;
        const double e = std::exp(-w * t);
        offset = (x0 + b * t) * e;
        velocity = (b - w * (x0 + b * t)) * e;
    } else if (z < 1) {
        const double wd = w * std::sqrt(1 - z * z);
        // c is chosen so that the velocity at t = 0 comes out as v0.
        const double c = (v0 + z * w * x0) / wd;
        const double e = std::exp(-z * w * t);
        const double cs = std::cos(wd * t);
        const double sn = std::sin(wd * t);
        offset = e * (x0 * cs + c * sn);
        velocity = e * (-z * w * (x0 * cs + c * sn) + wd * (c * cs - x0 * sn));
    } else {
        const double s = std::sqrt(z * z - 1);
        const double r1 = -w * (z - s);
        const double r2 = -w * (z + s);
        // Both roots are negative, and c1 + c2 = x0 and r1·c1 + r2·c2 = v0 fix the path at t = 0.
        const double c2 = (v0 - r1 * x0) / (r2 - r1);
        const double c1 = x0 - c2;
        offset = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
        velocity = r1 * c1 * std::exp(r1 * t) + r2 * c2 * std::exp(r2 * t);
    }
}

double SpringMotion::value(double now) const
{
    // Once settled, the motion reports the target exactly, so the last frame lands on it.
    if (!moving_ || settled(now))
        return target_;
    double offset = 0, speed = 0;
    state(std::max(0.0, now - t0_), offset, speed);
    return target_ + offset;
}

double SpringMotion::velocity(double now) const
{
    if (!moving_ || settled(now))
        return 0;
    double offset = 0, speed = 0;
    state(std::max(0.0, now - t0_), offset, speed);
    return speed;
}

bool SpringMotion::settled(double now) const
{
    if (!moving_)
        return true;
    double offset = 0, speed = 0;
    state(std::max(0.0, now - t0_), offset, speed);
    const double w = 2 * std::numbers::pi / spring_.response;
    // The speed limit scales with w. For example, offset0_ 2 gives epsilon 0.002, and with w 12.57
    // the speed must fall to about 0.025.
    return std::abs(offset) <= epsilon_ && std::abs(speed) <= epsilon_ * w;
}

} // namespace nookly
