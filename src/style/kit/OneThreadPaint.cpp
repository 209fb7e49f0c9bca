#include "style/kit/OneThreadPaint.h"

#include "platform/desktop/Appearance.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace nookly {

void paintOnOneThread(const std::function<void()>& paint)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    // A reserved thread starts at once even when icon loading keeps every
    // other thread of the pool busy.
    QSemaphore done;
    // Colours resolve by the appearance the caller draws in, which may be an
    // override of its own thread.
    const bool dark = Appearance::isDark();
    pool->reserveThread();
    pool->startOnReservedThread([&] {
        // Released as the task ends, after the scope has restored the appearance.
        const QSemaphoreReleaser release(done);
        const Appearance::Scope as(dark);
        paint();
    });
    done.acquire();
}

} // namespace nookly
