/*
 * Counts, through inotify, the subfolders opened inside the given folders, once per folder, so a
 * test can see how far a walk has got.
 */
#include "FolderOpens.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

namespace nookly {

FolderOpens::FolderOpens(const QStringList& parents) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    for (const QString& parent : parents)
        if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(parent).constData(), IN_OPEN | IN_ONLYDIR) < 0)
            ok_ = false;
}

FolderOpens::~FolderOpens()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int FolderOpens::takeNew()
{
    int fresh = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    // The descriptor is non-blocking, so the read fails once the queue is drained and the loop
    // ends instead of waiting.
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            overflowed_ |= (event->mask & IN_Q_OVERFLOW) != 0;
            // Events for the watched folder itself carry no name; the set keyed by watch and name
            // counts a folder opened twice only once.
            if ((event->mask & IN_OPEN) && (event->mask & IN_ISDIR) && event->len > 0 &&
                seen_.emplace(event->wd, QByteArray(event->name)).second)
                ++fresh;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return fresh;
}

} // namespace nookly
