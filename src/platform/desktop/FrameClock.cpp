/*
 * Drives every animation from one shared timer. subscribe stores a callback under a fresh id and
 * starts the timer if it was stopped. Each tick hands the current time to every callback and drops
 * those that return false, and the timer stops once none are left. Time comes from the injected
 * source when one is set, else from a monotonic timer started at construction.
 */
#include "platform/desktop/FrameClock.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nookly {

FrameClock& FrameClock::shared()
{
    static FrameClock* clock = new FrameClock; // lives as long as the program
    return *clock;
}

FrameClock::FrameClock()
{
    monotonic_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::setTimeSource(TimeSource source)
{
    source_ = std::move(source);
}

double FrameClock::now() const
{
    return source_ ? source_() : double(monotonic_.nsecsElapsed()) / 1e9;
}

FrameClock::Id FrameClock::subscribe(Frame frame)
{
    const Id id = next_++;
    frames_.emplace(id, std::move(frame));
    if (!timer_.isActive()) {
        double rate = 60;
        if (qGuiApp && QGuiApplication::primaryScreen())
            rate = std::clamp(QGuiApplication::primaryScreen()->refreshRate(), 30.0, 240.0);
        // The interval is fixed when the timer starts: 60 Hz gives 17 ms, 144 Hz gives 7 ms, and a
        // reported 300 Hz is clamped to 240 and gives 4 ms.
        timer_.start(std::max(1, int(std::lround(1000.0 / rate))));
    }
    return id;
}

void FrameClock::unsubscribe(Id id)
{
    frames_.erase(id);
    if (frames_.empty())
        timer_.stop();
}

void FrameClock::tick()
{
    const double t = now();
    // A frame may subscribe or unsubscribe others: walk a snapshot of the ids.
    std::vector<Id> ids;
    ids.reserve(frames_.size());
    for (const auto& entry : frames_)
        ids.push_back(entry.first);
    for (Id id : ids) {
        auto it = frames_.find(id);
        if (it == frames_.end())
            continue;
        const Frame frame = it->second; // the call may unsubscribe itself
        if (!frame(t))
            frames_.erase(id);
    }
    if (frames_.empty())
        timer_.stop();
}

} // namespace nookly
