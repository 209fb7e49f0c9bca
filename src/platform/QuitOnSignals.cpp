#include "platform/QuitOnSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace nookly {

namespace {

// The pipe the handler writes a byte into for each signal. What it holds waits
// there, however long Qt takes to start, until the event loop reads it. Never
// closed: a signal may come at any moment until the process is gone, and a
// closed number could by then name another file.
std::atomic<int> gWakeEnd{-1};
int gReadEnd = -1;
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

// Only what is safe inside a handler: one write, which fails rather than waits
// when the pipe is full (nobody reads it before the loop runs, nor after it
// has ended), and errno as the interrupted code left it.
void onEndingSignal(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(gWakeEnd.load(std::memory_order_relaxed), &byte, 1);
    errno = saved;
}

} // namespace

bool catchEndingSignals()
{
    if (gReadEnd >= 0)
        return true;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Ending signals keep their default action: no pipe (%s)", std::strerror(errno));
        return false;
    }
    gReadEnd = ends[0];
    // The handlers come after the pipe: none ever writes to a missing one.
    gWakeEnd.store(ends[1], std::memory_order_relaxed);

    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // Whatever system call a thread was in goes on after the handler.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        if (signal == SIGINT && ::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
    return true;
}

void quitOnSignals(QObject* context, std::function<void()> quit)
{
    if (!catchEndingSignals())
        return;
    // The pipe stays readable while it holds a byte, so signals caught before
    // the notifier existed wake the loop as soon as it runs.
    auto* notifier = new QSocketNotifier(qintptr(gReadEnd), QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [readEnd = gReadEnd, quit = std::move(quit)] {
        // However many signals came, one quit: the pipe is read empty first.
        char bytes[64];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        quit();
    });
}

} // namespace nookly
