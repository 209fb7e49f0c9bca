#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// A program started with an argument list (never through a shell), its standard
// output and error read into memory while it runs so that a full pipe can never
// stall it. Waiting needs no event loop: any thread may own one.
class ChildProcess {
public:
    // Starts `command[0]`, an absolute path, with the rest of the list as its
    // arguments; standard input is /dev/null, the environment is this process's.
    // Throws std::system_error when the program cannot be started.
    static ChildProcess start(const QStringList& command);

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
    void reap(bool block);
    void closePipes();

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    int outFd_ = -1;
    int errFd_ = -1;
    QByteArray out_;
    QByteArray err_;
};
