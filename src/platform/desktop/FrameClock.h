#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>

namespace nookly {

// The one source of frames for everything that moves. It ticks at the display's
// rate only while at least one subscriber still moves, and sleeps otherwise.
// Time comes from a replaceable source, so tests drive animations by setting
// the time and calling `tick()` instead of waiting.
class FrameClock : public QObject {
    Q_OBJECT
public:
    using TimeSource = std::function<double()>; // seconds, never decreasing
    using Frame = std::function<bool(double now)>; // true: call me again next frame
    using Id = std::uint64_t;

    static FrameClock& shared();

    // nullptr restores the monotonic clock.
    void setTimeSource(TimeSource source);
    double now() const;

    // Calls `frame` at every frame from the next one on, until it returns false
    // or is unsubscribed. Starts the clock when it was asleep.
    Id subscribe(Frame frame);
    void unsubscribe(Id id);

    bool running() const { return timer_.isActive(); }
    int subscribers() const { return int(frames_.size()); }

    // Runs one frame now: the timer's job, and the tests'.
    void tick();

private:
    FrameClock();

    QTimer timer_;
    QElapsedTimer monotonic_;
    TimeSource source_;
    std::map<Id, Frame> frames_;
    Id next_ = 1;
};

} // namespace nookly
