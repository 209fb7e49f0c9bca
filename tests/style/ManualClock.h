#pragma once

#include "platform/desktop/FrameClock.h"

#include <algorithm>

namespace nookly {

// Drives the shared frame clock by hand while it lives: tests set the time and
// run frames instead of sleeping.
class ManualClock {
public:
    ManualClock()
    {
        FrameClock::shared().setTimeSource([this] { return now_; });
    }
    ~ManualClock() { FrameClock::shared().setTimeSource(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    double now() const { return now_; }
    // Moves time on in frames of 1/60 s, running each frame.
    void advance(double seconds)
    {
        const double end = now_ + seconds;
        while (now_ < end - 1e-12) {
            now_ = std::min(end, now_ + 1.0 / 60);
            FrameClock::shared().tick();
        }
    }

private:
    double now_ = 1000;
};

} // namespace nookly
