#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace nookly {

// Progress of one running scan, shared by reference between the measuring
// threads, the helper's progress writer or the administrator poller, and the
// model's timer. One plain mutex guards every field but the cancel flag; no
// operation holds it while doing anything but copying fields. The cancel flag
// is atomic: walks read it at every entry, so a stop takes effect at once. A
// new instance serves each scan.
class ScanState {
public:
    struct Snapshot {
        qint64 bytes = 0;
        qint64 files = 0;
        QString current;
        qint64 done = 0;
        qint64 units = 0;
    };
    using Found = std::vector<std::pair<QString, qint64>>;

    ScanState() = default;
    ScanState(const ScanState&) = delete;
    ScanState& operator=(const ScanState&) = delete;

    void add(qint64 bytes, qint64 files);
    void at(const QString& path);
    void unitDone();
    void found(const QString& path, qint64 bytes);
    Found foundList() const;
    void cancel();
    bool cancelled() const;
    void set(qint64 bytes, qint64 files, const QString& current, qint64 done, qint64 units);
    Snapshot snapshot() const;
    qint64 units() const;
    void setUnits(qint64 units);

private:
    mutable std::mutex lock_;
    qint64 bytes_ = 0;
    qint64 files_ = 0;
    QString current_;
    qint64 done_ = 0;
    std::atomic<bool> cancel_ = false;
    Found found_;
    qint64 units_ = 0;
};

} // namespace nookly
