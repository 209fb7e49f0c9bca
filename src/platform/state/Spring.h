#pragma once

namespace nookly {

// A spring of the interface's animations: `response` is roughly the time in
// seconds the move takes, `damping` 1 is critically damped (no overshoot from
// rest), below 1 it bounces, above 1 it creeps.
struct Spring {
    double response = 0.5;
    double damping = 1.0;
    friend constexpr bool operator==(const Spring&, const Spring&) = default;
};

// One number moving toward a target under a spring. The state is kept as the
// offset and velocity at the last change, and the position at any later time
// comes from the closed-form solution, so the result does not depend on how
// often frames arrive.
class SpringMotion {
public:
    explicit SpringMotion(double value = 0) : target_(value) {}

    // At rest at `value`.
    void snap(double value);
    // Moves toward `target` from wherever the motion is at `now`, keeping its
    // velocity, so a target changed mid-flight bends the path without a jolt.
    void retarget(double target, const Spring& spring, double now);

    double value(double now) const;
    double velocity(double now) const;
    double target() const { return target_; }
    // Close enough to the target, and slow enough, to stop drawing frames.
    bool settled(double now) const;

private:
    // Offset from the target and velocity `t` seconds after the last change.
    void state(double t, double& offset, double& velocity) const;

    double target_;
    double offset0_ = 0;   // position minus target at t0_
    double velocity0_ = 0; // at t0_
    double t0_ = 0;
    double epsilon_ = 0;
    Spring spring_;
    bool moving_ = false;
};

} // namespace nookly
