#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace nookly {

// A program started with an argument list (never through a shell), its standard
// input fed and its standard output and error read into memory while it runs so
// that a full pipe can never stall it. Waiting needs no event loop: any thread
// may own one.
class ChildProcess {
public:
    // Starts `command[0]`, an absolute path, with the rest of the list as its
    // arguments; the environment is this process's. Its standard input is
    // `input` followed by end of file (/dev/null when `input` is empty); when it
    // stops reading early the rest is dropped. Throws std::system_error when the
    // program cannot be started.
    static ChildProcess start(const QStringList& command, const QByteArray& input = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Waits for a process that still runs: it is never left behind unreaped.
    ~ChildProcess();

    // Whether the process still runs; reads what it wrote so far.
    bool running();
    // Waits up to `ms` milliseconds for the process to end, reading its output
    // meanwhile; returns early when it ends. Returns whether it still runs.
    bool waitFor(int ms);
    // Waits until the process ends.
    void wait();

    // The exit code once the process has ended by itself; none while it runs or
    // when a signal ended it.
    std::optional<int> exitCode() const;
    const QByteArray& output() const { return out_; }
    const QByteArray& errors() const { return err_; }

private:
    ChildProcess() = default;
    void drain(int timeoutMs);
    void feed();
    void reap(bool block);
    void closePipes();

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    int outFd_ = -1;
    int errFd_ = -1;
    int inFd_ = -1; // our end of the standard input while some is left to give
    QByteArray in_;
    qsizetype given_ = 0;
    QByteArray out_;
    QByteArray err_;
};

// A program run to its end: what it was given, what it wrote, how it ended.
struct ProcessRun {
    bool started = false; // false: the program could not be started
    int exitCode = -1;    // -1 when it ended by a signal
    QByteArray out;
    QByteArray err;       // what it wrote on standard error; the reason when it could not be started
};

// Starts `program` (an absolute path; no search path, no shell) with `args`,
// feeds it `input` and waits for its end, reading both of its outputs at once so
// that neither full pipe can stall it. Blocks the calling thread; safe on any
// thread. The one way this program runs another to its end.
ProcessRun runToEnd(const QString& program, const QStringList& args, const QByteArray& input = {});

} // namespace nookly
