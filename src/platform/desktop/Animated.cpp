/*
 * Drives a SpringMotion from the shared FrameClock. set() picks animate or snap from the
 * transaction, and while the motion is unsettled a clock subscription held in frame_ calls onFrame
 * at each tick.
 */
#include "platform/desktop/Animated.h"

namespace nookly {

Animated::Animated(double value, std::function<void()> onFrame) : motion_(value), onFrame_(std::move(onFrame)) {}

Animated::~Animated()
{
    // Unsubscribes so that the clock never calls a callback that captured a destroyed this.
    stop();
}

void Animated::set(double target, const Transaction& transaction)
{
    if (target == motion_.target())
        return;
    if (transaction.animation)
        animate(target, *transaction.animation);
    else
        snap(target);
}

void Animated::animate(double target, const Spring& spring)
{
    FrameClock& clock = FrameClock::shared();
    motion_.retarget(target, spring, clock.now());
    if (motion_.settled(clock.now()))
        stop();
    else
        follow();
    if (onFrame_)
        onFrame_();
}

void Animated::snap(double target)
{
    // Compared with the value shown now, so a snap to what is already drawn asks for no frame.
    const bool changed = target != motion_.value(FrameClock::shared().now());
    motion_.snap(target);
    stop();
    if (changed && onFrame_)
        onFrame_();
}

double Animated::value() const
{
    return motion_.value(FrameClock::shared().now());
}

void Animated::follow()
{
    if (frame_)
        return;
    frame_ = FrameClock::shared().subscribe([this](double now) {
        if (onFrame_)
            onFrame_();
        if (motion_.settled(now)) {
            // Cleared here so that moving() turns false and a later follow() subscribes again.
            frame_ = 0;
            return false;
        }
        return true;
    });
}

void Animated::stop()
{
    if (frame_) {
        FrameClock::shared().unsubscribe(frame_);
        frame_ = 0;
    }
}

} // namespace nookly
