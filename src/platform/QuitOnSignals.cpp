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

// The pipe's end the handler writes to. Never closed: a signal may come at any
// moment until the process is gone, and a closed number could by then name
// another file.
std::atomic<int> gWakeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

// Only what is safe inside a handler: one write, which fails rather than waits
// when the pipe is full (nobody reads it once the loop has ended), and errno
// as the interrupted code left it.
void onEndingSignal(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(gWakeEnd.load(std::memory_order_relaxed), &byte, 1);
    errno = saved;
}

} // namespace

void quitOnSignals(QObject* context, std::function<void()> quit)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Ending signals keep their default action: no pipe (%s)", std::strerror(errno));
        return;
    }
    gWakeEnd.store(ends[1], std::memory_order_relaxed);

    auto* notifier = new QSocketNotifier(qintptr(ends[0]), QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [readEnd = ends[0], quit = std::move(quit)] {
        // However many signals came, one quit: the pipe is read empty first.
        char bytes[64];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        quit();
    });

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
}

} // namespace nookly
