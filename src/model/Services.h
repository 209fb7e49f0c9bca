#pragma once

#include "core/system/DiskInfo.h"
#include "core/items/Item.h"
#include "core/scan/RawScan.h"
#include "core/scan/ScanState.h"
#include "core/admin/TrashAsAdmin.h"
#include "core/trash/Trash.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace nookly {

// Everything the model asks of the system, behind one interface so that tests
// run the model on fakes and virtual time. `LinuxServices` is the real one.
//
// Threads: `measure`, `measureAsAdmin`, `buildItems`, `moveToTrash`,
// `containsVault`, `deleteSimulator`, `trashAsAdmin` and `emptyTrash` are called
// off the GUI thread (inside `background` work), and so is `trashGB` except once
// when the model is made; everything else on the GUI thread. `stop` is set when
// the program quits: the work stops between two files.
class Services {
public:
    virtual ~Services() = default;

    // System facts.
    virtual DiskInfo readDisk() = 0;
    virtual double trashGB() = 0;
    // Free GB of the disk that holds the user's Trash: what emptying it frees.
    virtual double trashDiskFree() = 0;
    virtual bool hasFullDiskAccess() = 0;
    virtual QStringList promptFolders() = 0;
    virtual QStringList listUsers() = 0;
    virtual qint64 usedBytes() = 0;
    // Where the last scan is saved ("last-scan.json" in the program's data folder).
    virtual QString lastScanPath() = 0;

    // Scanning. `measureAsAdmin` throws ScanFailure (see core/admin/MeasureAsAdmin.h).
    virtual RawScan measure(const QString& root, const QString& strip, const QStringList& skip,
                            ScanState& state) = 0;
    virtual RawScan measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state) = 0;
    virtual QList<Item> buildItems(const RawScan& scan) = 0;

    // The Trash.
    virtual bool moveToTrash(const QString& path) = 0;           // the user's own entry
    virtual bool containsVault(const QString& path, const std::atomic<bool>& stop) = 0;
    virtual int deleteSimulator(const QString& deviceID) = 0;    // exit status, -1: cannot start
    virtual AdminTrash trashAsAdmin(const QStringList& paths) = 0;
    virtual EmptiedTrash emptyTrash(const std::atomic<bool>& stop) = 0;
    virtual bool exists(const QString& path) = 0;
    virtual void reveal(const QString& path) = 0;                // selected in the file manager
    virtual void openAccessSettings() = 0;

    // Time. `now` is monotonic seconds; `wallNow` the calendar time for dates.
    virtual double now() = 0;
    virtual QDateTime wallNow() = 0;
    // Runs `run` on the GUI thread `seconds` from now, unless `context` is gone by then.
    virtual void after(double seconds, QObject* context, std::function<void()> run) = 0;
    // Runs `work` off the GUI thread, then what it returns on the GUI thread,
    // unless `context` is gone by then.
    virtual void background(QObject* context, std::function<std::function<void()>()> work) = 0;
};

} // namespace nookly
