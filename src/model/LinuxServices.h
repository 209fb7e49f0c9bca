#pragma once

#include "model/Services.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

namespace nookly {

// The real services: the core's readings and scans, our own Trash code, real
// threads and timers. `reveal` is handed in by the application layer, which
// owns the desktop's file-manager service.
class LinuxServices : public Services {
public:
    LinuxServices();
    // Ends every piece of background work (see endWork).
    ~LinuxServices() override;

    DiskInfo readDisk() override;
    double trashGB() override;
    double trashDiskFree() override;
    bool hasFullDiskAccess() override;
    QStringList promptFolders() override;
    QStringList listUsers() override;
    qint64 usedBytes() override;
    QString lastScanPath() override;

    RawScan measure(const QString& root, const QString& strip, const QStringList& skip,
                    ScanState& state) override;
    RawScan measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state) override;
    QList<Item> buildItems(const RawScan& scan) override;

    bool moveToTrash(const QString& path) override;
    bool containsVault(const QString& path, const std::atomic<bool>& stop) override;
    int deleteSimulator(const QString& deviceID) override;
    AdminTrash trashAsAdmin(const QStringList& paths) override;
    EmptiedTrash emptyTrash(const std::atomic<bool>& stop) override;
    bool exists(const QString& path) override;
    void reveal(const QString& path) override;
    void openAccessSettings() override;

    double now() override;
    QDateTime wallNow() override;
    void after(double seconds, QObject* context, std::function<void()> run) override;
    void background(QObject* context, std::function<std::function<void()>()> work) override;

    std::function<void(const QString&)> revealer;

    // Waits until no background work runs any more, at most `ms` milliseconds;
    // whether it all ended. Tests wait with it for the work they started.
    bool waitForWork(int ms);
    // Waits until every piece of background work has ended and joins its
    // thread: at exit, once the work was told to stop, so that none of it
    // outlives the model and the services it uses. GUI thread.
    void endWork();

private:
    std::mutex lock_;
    std::condition_variable idle_;
    int running_ = 0;
    std::vector<std::unique_ptr<QThread>> threads_; // GUI thread only
};

} // namespace nookly
