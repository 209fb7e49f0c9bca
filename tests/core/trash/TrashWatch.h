#pragma once

#include "support/HangGuard.h"

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace nookly {

// The first removal or move out of a folder, told by the kernel: the moment
// an emptying has begun its work there. The watch follows the folder's inode
// wherever it goes, and is set before the emptying starts, so no event is
// missed.
class FirstChange {
public:
    explicit FirstChange(const QString& folder)
    {
        fd_ = ::inotify_init1(IN_CLOEXEC);
        watch_ = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_DELETE | IN_MOVED_FROM);
    }
    ~FirstChange() { ::close(fd_); }
    FirstChange(const FirstChange&) = delete;
    FirstChange& operator=(const FirstChange&) = delete;

    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    bool wait() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, kHangMs) == 1;
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};

inline void makeFile(const QByteArray& path, const QByteArray& content = {})
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

// What the file at `path` holds; empty when it cannot be read.
inline QByteArray contentOf(const QByteArray& path)
{
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray contentOf(const QString& path)
{
    return contentOf(QFile::encodeName(path));
}

// Every entry below `folder`, at every depth, links not followed.
inline int entriesBelow(const QString& folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace nookly
