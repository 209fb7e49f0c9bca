#pragma once

#include "platform/desktop/FrameClock.h"
#include "platform/state/Spring.h"
#include "platform/state/Transaction.h"

#include <functional>

namespace nookly {

// A drawn number that follows its target: with the spring of the transaction
// that changed it, or at once when the change was not animated. While it moves
// it calls `onFrame` at every frame of the shared clock (a view asks for a
// repaint there) and reads its value from the clock's time when drawn.
class Animated {
public:
    explicit Animated(double value = 0, std::function<void()> onFrame = {});
    ~Animated();
    Animated(const Animated&) = delete;
    Animated& operator=(const Animated&) = delete;

    void setOnFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }

    // Moves to `target` the way `transaction` says. Setting the same target again
    // changes nothing, so a motion under way keeps its spring.
    void set(double target, const Transaction& transaction = Transaction::current());
    void animate(double target, const Spring& spring);
    void snap(double target);

    double value() const;
    double target() const { return motion_.target(); }
    bool moving() const { return frame_ != 0; }

private:
    void follow();
    void stop();

    SpringMotion motion_;
    std::function<void()> onFrame_;
    FrameClock::Id frame_ = 0;
};

} // namespace nookly
