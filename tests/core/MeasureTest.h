#pragma once

#include "core/scan/Measure.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace measure_test {

inline constexpr qint64 kPublished = 157'286'400;
inline constexpr qint64 kFound = 67'108'864;

inline qint64 allocated(const QString& path) { return TempTree::allocated(path); }

// The smallest step of allocation on the test's file system (4096 on ext4 and tmpfs).
inline qint64 allocationStep(const TempTree& tree)
{
    const QString probe = tree.file(".step-probe", 1);
    const qint64 step = allocated(probe);
    QFile::remove(probe);
    return step;
}

// A file with exactly `bytes` allocated (reserved, never written), parents made.
// A fragmented file system may add a block of extent index to a large file; the
// request then shrinks by that much, so the file still holds `bytes` in all.
inline void allocate(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    // The file system may settle its extent blocks only once the file is closed,
    // so the whole reservation is checked after closing and redone when it moved.
    for (int round = 0; round < 8 && (round == 0 || allocated(path) != bytes); ++round) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << path.toStdString();
        qint64 request = bytes;
        for (int attempt = 0; attempt < 4 && request > 0; ++attempt) {
            ASSERT_EQ(::ftruncate(fd, 0), 0);
            ASSERT_EQ(::fallocate(fd, 0, 0, request), 0) << path.toStdString();
            const qint64 got = allocated(path);
            if (got == bytes)
                break;
            request -= got - bytes;
        }
        ::fsync(fd);
        ::close(fd);
    }
    ASSERT_EQ(allocated(path), bytes) << path.toStdString();
}

// Allocated bytes of an entry and of everything below it, folders included, every
// link counted: what a work unit adds up.
inline qint64 under(const QString& path)
{
    static thread_local qint64 sum;
    sum = 0;
    ::nftw(
        QFile::encodeName(path).constData(),
        [](const char*, const struct stat* st, int, FTW*) {
            sum += qint64(st->st_blocks) * 512;
            return 0;
        },
        32, FTW_PHYS);
    return sum;
}

inline RawScan scan(const QString& root, const QStringList& skip = {}, const QString& strip = {})
{
    ScanState state;
    return measure(root, strip, skip, state);
}

// Measures `root` with a cancel arriving `delayUs` microseconds after the start.
inline RawScan measureCancelledAfter(const QString& root, int delayUs, ScanState& state)
{
    RawScan r;
    std::thread run([&] { r = measure(root, {}, {}, state); });
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    state.cancel();
    run.join();
    return r;
}

} // namespace measure_test

} // namespace nookly
