/*
 * Implements the progress record shared by one scan's threads. Each mutator takes the mutex only
 * long enough to copy or bump fields. The cancel flag sits outside the lock as a relaxed atomic,
 * so walks can poll it without contending with the other threads.
 */
#include "core/scan/ScanState.h"

namespace nookly {

void ScanState::add(qint64 bytes, qint64 files)
{
    std::lock_guard g(lock_);
    bytes_ += bytes;
    files_ += files;
}

void ScanState::at(const QString& path)
{
    std::lock_guard g(lock_);
    current_ = path;
}

void ScanState::unitDone()
{
    std::lock_guard g(lock_);
    ++done_;
}

void ScanState::found(const QString& path, qint64 bytes)
{
    std::lock_guard g(lock_);
    found_.emplace_back(path, bytes);
}

ScanState::Found ScanState::foundList() const
{
    std::lock_guard g(lock_);
    // Returns a copy made under the lock, so the caller can read it while walkers keep appending.
    return found_;
}

void ScanState::cancel()
{
    cancel_.store(true, std::memory_order_relaxed);
}

bool ScanState::cancelled() const
{
    return cancel_.load(std::memory_order_relaxed);
}

// Overwrites every guarded field under one lock, so a snapshot taken later never mixes old and new
// values.
void ScanState::set(qint64 bytes, qint64 files, const QString& current, qint64 done, qint64 units)
{
    std::lock_guard g(lock_);
    bytes_ = bytes;
    files_ = files;
    current_ = current;
    done_ = done;
    units_ = units;
}

ScanState::Snapshot ScanState::snapshot() const
{
    std::lock_guard g(lock_);
    return {bytes_, files_, current_, done_, units_};
}

qint64 ScanState::units() const
{
    std::lock_guard g(lock_);
    return units_;
}

void ScanState::setUnits(qint64 units)
{
    std::lock_guard g(lock_);
    units_ = units;
}

} // namespace nookly
