#include "model/LinuxServices.h"

#include "core/system/Access.h"
#include "core/admin/MeasureAsAdmin.h"
#include "core/items/BuildItems.h"
#include "core/items/ContainsVault.h"
#include "core/scan/Measure.h"
#include "core/trash/Trash.h"
#include "core/system/Users.h"
#include "platform/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <QTimer>

#include <cmath>

namespace nookly {

namespace {

QElapsedTimer& monotonic()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

LinuxServices::LinuxServices()
{
    monotonic();
}

LinuxServices::~LinuxServices()
{
    endWork();
}

// The core's free functions share these names: `::` reaches them.
DiskInfo LinuxServices::readDisk() { return nookly::readDisk(); }
double LinuxServices::trashDiskFree() { return nookly::trashDiskFree(); }
double LinuxServices::trashGB() { return nookly::trashGB(); }
bool LinuxServices::hasFullDiskAccess() { return nookly::hasFullDiskAccess(); }
QStringList LinuxServices::promptFolders() { return nookly::promptFolders(); }
QStringList LinuxServices::listUsers() { return nookly::listUsers(); }
qint64 LinuxServices::usedBytes() { return nookly::usedBytes(); }

QString LinuxServices::lastScanPath()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Nookly");
    QDir().mkpath(folder); // a failure shows when the file is written or read
    return folder + QStringLiteral("/last-scan.json");
}

RawScan LinuxServices::measure(const QString& root, const QString& strip, const QStringList& skip, ScanState& state)
{
    return nookly::measure(root, strip, skip, state);
}

RawScan LinuxServices::measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state)
{
    return nookly::measureAsAdmin(root, skip, state);
}

QList<Item> LinuxServices::buildItems(const RawScan& scan) { return nookly::buildItems(scan); }

bool LinuxServices::moveToTrash(const QString& path)
{
    return nookly::moveToTrash(path).outcome == TrashOutcome::moved;
}

bool LinuxServices::containsVault(const QString& path, const std::atomic<bool>& stop)
{
    return nookly::containsVault(path, &stop);
}

// Only the macOS profile reaches this: it runs for a simulator device folder
// of Apple's developer tools (`simID`). Were such a folder found on Linux,
// xcrun is absent there, so it would count as not moved and stay in place.
int LinuxServices::deleteSimulator(const QString& deviceID)
{
    return runToEnd(QStringLiteral("/usr/bin/xcrun"), {QStringLiteral("simctl"), QStringLiteral("delete"), deviceID})
        .exitCode;
}

AdminTrash LinuxServices::trashAsAdmin(const QStringList& paths) { return nookly::trashAsAdmin(paths); }
EmptiedTrash LinuxServices::emptyTrash(const std::atomic<bool>& stop) { return nookly::emptyTrash(&stop); }
bool LinuxServices::exists(const QString& path) { return QFileInfo::exists(path); }

void LinuxServices::reveal(const QString& path)
{
    if (revealer)
        revealer(path);
}

// Linux has no access gate to open settings for.
void LinuxServices::openAccessSettings() {}

double LinuxServices::now() { return double(monotonic().nsecsElapsed()) / 1e9; }
QDateTime LinuxServices::wallNow() { return QDateTime::currentDateTime(); }

void LinuxServices::after(double seconds, QObject* context, std::function<void()> run)
{
    const int ms = int(std::max(0.0, std::round(seconds * 1000)));
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(run));
}

void LinuxServices::background(QObject* context, std::function<std::function<void()>()> work)
{
    // A thread of its own: a scan blocks for minutes and starts threads itself,
    // so it must not hold a slot of a shared pool.
    QPointer<QObject> guard(context);
    // Threads whose work has ended are let go here, on the thread that made them.
    std::erase_if(threads_, [](const std::unique_ptr<QThread>& t) { return t->isFinished(); });
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ++running_;
    }
    QThread* thread = QThread::create([this, guard, work = std::move(work)] {
        std::function<void()> then = work();
        // Posted to the application and checked there: the context may only
        // be looked at on the GUI thread, where it is deleted.
        if (then)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [guard, then = std::move(then)] {
                    if (guard)
                        then();
                },
                Qt::QueuedConnection);
        then = nullptr;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            --running_;
        }
        idle_.notify_all();
    });
    threads_.emplace_back(thread);
    thread->start();
}

bool LinuxServices::waitForWork(int ms)
{
    std::unique_lock<std::mutex> hold(lock_);
    return idle_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return running_ == 0; });
}

void LinuxServices::endWork()
{
    for (const std::unique_ptr<QThread>& thread : threads_)
        thread->wait();
    threads_.clear();
}

} // namespace nookly
