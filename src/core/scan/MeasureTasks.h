#pragma once

// The bookkeeping of the work units while they run: each unit's walks (its own
// and those of folders handed over to idle threads) and the scheduler that hands
// walks to threads. Used by MeasureUnit.cpp only.

#include "core/scan/MeasureLimits.h"
#include "core/scan/MeasureUnit.h"
#include "core/scan/TreeWalk.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

namespace nookly {

namespace measure_work {

// A folder of a unit that has folders handed over below it: its bytes are only
// known once those are measured, so it is published when the whole unit ends.
struct Pending {
    std::string path;
    int level = 0;
    qint64 walked = 0; // what its own walk counted
    qint64 handed = 0; // what the walks of handed-over folders below it counted
    bool closed = false;
    bool publishable = false;
    // A walk below it was stopped by the cancel: walked alone, the unit would
    // never have closed this folder, so it records nothing.
    bool cut = false;
};

// One unit while it runs; its walks report here when they end.
struct Unit {
    std::string path;
    const UnitPlace* place = nullptr;
    std::vector<FolderId> above; // the root and the first levels that hold it
    std::atomic<int> walks{1}; // walks not ended yet, the unit's own included
    std::mutex lock;           // guards what follows; taken once per walk
    qint64 total = 0;
    int root = -1; // the unit folder's entry in `pending`, once it has one
    std::deque<Pending> pending;
    PathBytes published;
    std::vector<std::string> blocked;
};

// A walk: a whole unit, or a folder handed over by another walk of the same
// unit, or a chunk of the names of a long listing of one.
struct Task {
    Unit* unit = nullptr;
    std::string path;
    int level = 0;                 // of `path` inside the unit
    std::vector<int> holders;      // entries of unit->pending that hold what is walked
    std::vector<FolderId> above;   // the folders that hold `path`, for cycles
    int fd = -1;                   // a handed-over folder, opened by the walk that handed it
    std::string names;             // a chunk's names in `path`; empty for a whole folder
};

class Scheduler {
public:
    explicit Scheduler(const std::vector<UnitPlace>& units) : units_(units) {}

    // Whether a thread waits for work that nobody has handed over yet.
    bool hungry() const { return hungry_.load(std::memory_order_relaxed) > 0; }

    void hand(Task task)
    {
        bool wake;
        {
            std::lock_guard g(lock_);
            tasks_.push_back(std::move(task));
            update();
            wake = idle_ > 0;
        }
        if (wake)
            wake_.release();
    }

    // The next walk, or false when every unit has ended.
    bool next(Task& task)
    {
        std::unique_lock l(lock_);
        for (;;) {
            if (!tasks_.empty()) {
                task = std::move(tasks_.back());
                tasks_.pop_back();
                update();
                return true;
            }
            if (next_ < units_.size() && active_ < measure_limits::concurrentUnits) {
                running_.push_back(std::make_unique<Unit>());
                const UnitPlace& place = units_[next_++];
                running_.back()->path = place.path;
                running_.back()->place = &place;
                running_.back()->above.assign(place.chain.begin(), place.chain.end() - 1);
                ++active_;
                task = Task{running_.back().get(), running_.back()->path, 0, {}, running_.back()->above, -1, {}};
                return true;
            }
            if (next_ == units_.size() && active_ == 0) {
                // Every thread still waiting learns it is over.
                if (idle_ > 0)
                    wake_.release(idle_);
                return false;
            }
            ++idle_;
            update();
            l.unlock();
            wake_.acquire();
            l.lock();
            --idle_;
            update();
        }
    }

    void unitEnded()
    {
        bool wake;
        {
            std::lock_guard g(lock_);
            --active_;
            // One thread may start the next unit, or see that all have ended.
            wake = idle_ > 0;
        }
        if (wake)
            wake_.release();
    }

private:
    void update() { hungry_.store(idle_ - int(tasks_.size()), std::memory_order_relaxed); }

    const std::vector<UnitPlace>& units_;
    std::mutex lock_;
    // A waiting thread sleeps here: a semaphore, as a condition variable with
    // dozens of waiters makes each signal wait on the waiters' bookkeeping. A
    // release may find its work taken by a running thread first; the woken one
    // then waits again.
    std::counting_semaphore<> wake_{0};
    std::vector<Task> tasks_;
    std::vector<std::unique_ptr<Unit>> running_;
    std::size_t next_ = 0;
    int active_ = 0;
    int idle_ = 0;
    std::atomic<int> hungry_{0};
};

} // namespace measure_work

} // namespace nookly
