#pragma once

#include "core/items/BuildItems.h"
#include "model/Services.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <vector>

namespace nookly {

// Services for model tests: set figures, scans and Trash results by hand, and
// run time and background work explicitly. Nothing sleeps: `advance` moves the
// virtual clock and runs what falls due, `runBackground` runs queued work (here,
// on the test's thread) and then its continuation.
class FakeServices : public nookly::Services {
public:
    // Facts.
    DiskInfo disk{500, 300, 200};
    double trash = 1.5;
    bool access = true;
    QStringList prompt;
    QStringList users{QStringLiteral("me")};
    qint64 used = 400LL << 30;
    QString lastScan; // path of the saved scan: set it inside a temporary folder
    int diskReads = 0;
    // Walks of the Trash asked for outside background work: the window waits for those.
    int trashReadsOnGuiThread = 0;

    // Scans: by default an empty scan of the root.
    std::function<RawScan(const QString& root, const QString& strip, const QStringList& skip, ScanState&)> onMeasure =
        [](const QString& root, const QString&, const QStringList&, ScanState&) { return RawScan{root, {}, {}, 0}; };
    std::function<RawScan(const QString& root, const QStringList& skip, ScanState&)> onMeasureAsAdmin =
        [](const QString& root, const QStringList&, ScanState&) { return RawScan{root, {}, {}, 0}; };
    std::function<QList<Item>(const RawScan&)> onBuildItems = [](const RawScan& scan) { return nookly::buildItems(scan); };

    // The Trash.
    std::function<bool(const QString&)> onMoveToTrash = [](const QString&) { return true; };
    std::function<bool(const QString&, const std::atomic<bool>& stop)> onContainsVault =
        [](const QString&, const std::atomic<bool>&) { return false; };
    std::function<int(const QString&)> onDeleteSimulator = [](const QString&) { return -1; };
    std::function<AdminTrash(const QStringList&)> onTrashAsAdmin = [](const QStringList& p) {
        return AdminTrash{p, false};
    };
    std::function<void()> onEmptyTrash = [] {};
    std::function<bool(const QString&)> onExists = [](const QString&) { return true; };
    QStringList revealed;
    int accessSettingsOpened = 0;

    // Time.
    double time = 1000;
    QDateTime wall = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

    DiskInfo readDisk() override
    {
        ++diskReads;
        return disk;
    }
    // The Trash on the data volume, as on most systems.
    double trashDiskFree() override { return readDisk().free; }
    double trashGB() override
    {
        if (!inWork_)
            ++trashReadsOnGuiThread;
        return trash;
    }
    bool hasFullDiskAccess() override { return access; }
    QStringList promptFolders() override { return prompt; }
    QStringList listUsers() override { return users; }
    qint64 usedBytes() override { return used; }
    QString lastScanPath() override { return lastScan; }

    RawScan measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state) override
    {
        return onMeasure(root, strip, skip, state);
    }
    RawScan measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state) override
    {
        return onMeasureAsAdmin(root, skip, state);
    }
    QList<Item> buildItems(const RawScan& scan) override { return onBuildItems(scan); }

    bool moveToTrash(const QString& path) override { return onMoveToTrash(path); }
    bool containsVault(const QString& path, const std::atomic<bool>& stop) override
    {
        return onContainsVault(path, stop);
    }
    int deleteSimulator(const QString& id) override { return onDeleteSimulator(id); }
    AdminTrash trashAsAdmin(const QStringList& paths) override { return onTrashAsAdmin(paths); }
    EmptiedTrash emptyTrash(const std::atomic<bool>&) override
    {
        const double before = trash;
        onEmptyTrash();
        return {before, trash};
    }
    bool exists(const QString& path) override { return onExists(path); }
    void reveal(const QString& path) override { revealed << path; }
    void openAccessSettings() override { ++accessSettingsOpened; }

    double now() override { return time; }
    QDateTime wallNow() override { return wall; }

    void after(double seconds, QObject* context, std::function<void()> run) override
    {
        timers_.push_back({time + std::max(0.0, seconds), order_++, QPointer<QObject>(context), std::move(run)});
    }
    void background(QObject* context, std::function<std::function<void()>()> work) override
    {
        work_.push_back({QPointer<QObject>(context), std::move(work)});
    }

    // Moves the clock on by `seconds`, running every timer that falls due, in
    // time order, each at its own time (timers they start included).
    void advance(double seconds)
    {
        const double end = time + seconds;
        for (;;) {
            auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return a.at != b.at ? a.at < b.at : a.order < b.order;
            });
            if (next == timers_.end() || next->at > end + 1e-9)
                break;
            Timer timer = std::move(*next);
            timers_.erase(next);
            time = std::max(time, timer.at);
            if (timer.context)
                timer.run();
        }
        time = end;
    }
    // Runs the queued background work, oldest first, each followed by its
    // continuation (which may queue more), at most `limit` pieces; returns how
    // many ran.
    int runBackground(int limit = 1 << 30)
    {
        int ran = 0;
        while (!work_.empty() && ran < limit) {
            Work w = std::move(work_.front());
            work_.pop_front();
            inWork_ = true;
            std::function<void()> then = w.work();
            inWork_ = false;
            if (then && w.context)
                then();
            ++ran;
        }
        return ran;
    }
    size_t pendingWork() const { return work_.size(); }
    size_t pendingTimers() const { return timers_.size(); }

private:
    struct Timer {
        double at;
        long order;
        QPointer<QObject> context;
        std::function<void()> run;
    };
    struct Work {
        QPointer<QObject> context;
        std::function<std::function<void()>()> work;
    };
    std::vector<Timer> timers_;
    std::deque<Work> work_;
    long order_ = 0;
    bool inWork_ = false;
};

} // namespace nookly
