/*
 * Runs an external program with its output captured and optional input fed in. start spawns it by
 * absolute path, with output and errors on pipes and input on a socket, all non-blocking on this
 * side. drain polls the descriptors still open, reading output and feeding input, and reap
 * collects the exit status. running, waitFor and wait repeat these until the program ends.
 * Destroying or move-assigning a ChildProcess waits for its process first.
 */
#include "platform/ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Handed to posix_spawn, so the program inherits this process's environment.
extern char** environ;

namespace nookly {

namespace {

// Slices in which waiting looks at the process again; its output wakes it earlier.
constexpr int kSliceMs = 20;

// Close-on-exec ends reach a spawned program only where dup2 places them. The write end closes
// when start returns, so the child is the only writer and reads meet end of file once it exits.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe()
    {
        if (read >= 0)
            ::close(read);
        if (write >= 0)
            ::close(write);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int takeRead() { return std::exchange(read, -1); }
};

void sleepMs(int ms)
{
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    // A signal interrupting the sleep resumes it with the time that remained.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Reads what is there without blocking; closes the descriptor at end of file.
void readAvailable(int& fd, QByteArray& into)
{
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, n);
            continue;
        }
        // End of file or a hard error closes the descriptor and sets it to -1, which drain then
        // leaves out of its poll.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        ::close(fd);
        fd = -1;
        return;
    }
}

} // namespace

ChildProcess ChildProcess::start(const QStringList& command, const QByteArray& input)
{
    // posix_spawn does not search PATH, so a bare name is refused here instead of failing later.
    if (command.isEmpty() || !command.first().startsWith(u'/'))
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "A program to start needs an absolute path");

    std::vector<std::string> words;
    words.reserve(command.size());
    for (const QString& w : command)
        words.push_back(QFile::encodeName(w).toStdString());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    Pipe out;
    Pipe err;
    // A socket rather than a pipe for the input: a send to a program that stopped
    // reading fails with EPIPE instead of raising SIGPIPE in this process.
    int in[2] = {-1, -1};
    if (!input.isEmpty() && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot make a socket pair");
    const auto closeIn = [&](int i) {
        if (in[i] >= 0)
            ::close(in[i]);
        in[i] = -1;
    };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With no input the program reads end of file at once from /dev/null, and no socket is made.
    if (input.isEmpty())
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);

    // The program starts with no blocked signals and with default actions for
    // those a desktop program commonly ignores.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent closes the child's socket end right after spawning, so only the child holds it.
    closeIn(1);
    if (rc != 0) {
        closeIn(0);
        throw std::system_error(rc, std::generic_category(), "Cannot start " + words.front());
    }

    ChildProcess child;
    child.pid_ = pid;
    child.outFd_ = out.takeRead();
    child.errFd_ = err.takeRead();
    child.inFd_ = std::exchange(in[0], -1);
    child.in_ = input;
    // Non-blocking descriptors let drain read or send only what is ready, never stalling on one
    // stream.
    for (int fd : {child.outFd_, child.errFd_, child.inFd_})
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return child;
}

// The moved-from object keeps pid -1 and no descriptors, so its destructor neither waits nor
// closes anything.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1))
    , ended_(other.ended_)
    , status_(other.status_)
    , outFd_(std::exchange(other.outFd_, -1))
    , errFd_(std::exchange(other.errFd_, -1))
    , inFd_(std::exchange(other.inFd_, -1))
    , in_(std::move(other.in_))
    , given_(other.given_)
    , out_(std::move(other.out_))
    , err_(std::move(other.err_))
{
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        // A process this object already owns is waited for before it takes over another.
        if (pid_ > 0 && !ended_)
            wait();
        closePipes();
        pid_ = std::exchange(other.pid_, -1);
        ended_ = other.ended_;
        status_ = other.status_;
        outFd_ = std::exchange(other.outFd_, -1);
        errFd_ = std::exchange(other.errFd_, -1);
        inFd_ = std::exchange(other.inFd_, -1);
        in_ = std::move(other.in_);
        given_ = other.given_;
        out_ = std::move(other.out_);
        err_ = std::move(other.err_);
    }
    return *this;
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !ended_)
        wait();
    closePipes();
}

void ChildProcess::closePipes()
{
    for (int* fd : {&outFd_, &errFd_, &inFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void ChildProcess::feed()
{
    // Sends from where the last send stopped. Of 100 bytes, a send taking 60 leaves given_ at 60,
    // and the next ready poll sends from there.
    const ssize_t n = ::send(inFd_, in_.constData() + given_, size_t(in_.size() - given_), MSG_NOSIGNAL);
    if (n > 0)
        given_ += n;
    // EAGAIN and EINTR keep the socket open for a retry; any other error means the program stopped
    // reading.
    const bool stopped = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
    if (stopped || given_ == in_.size()) {
        // All given (the program now reads end of file), or it stopped reading.
        ::close(inFd_);
        inFd_ = -1;
        in_.clear();
    }
}

void ChildProcess::drain(int timeoutMs)
{
    pollfd fds[3];
    int* owners[3];
    nfds_t n = 0;
    for (int* fd : {&outFd_, &errFd_, &inFd_}) {
        if (*fd >= 0) {
            fds[n] = {*fd, short(fd == &inFd_ ? POLLOUT : POLLIN), 0};
            owners[n++] = fd;
        }
    }
    // With every descriptor closed there is nothing to poll, so it sleeps the timeout and
    // waitFor's loop does not spin.
    if (n == 0) {
        if (timeoutMs > 0)
            sleepMs(timeoutMs);
        return;
    }
    if (::poll(fds, n, timeoutMs) <= 0)
        return;
    for (nfds_t i = 0; i < n; ++i) {
        // A hang-up also shows in revents, so the reader meets end of file and closes that stream.
        if (fds[i].revents == 0)
            continue;
        if (owners[i] == &inFd_)
            feed();
        else
            readAvailable(*owners[i], owners[i] == &outFd_ ? out_ : err_);
    }
}

void ChildProcess::reap(bool block)
{
    if (pid_ <= 0 || ended_)
        return;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        ended_ = true;
        status_ = status;
    } else if (r < 0) {
        // Someone else reaped it (or it never was ours): nothing more will come.
        ended_ = true;
        status_ = W_EXITCODE(255, 0);
    }
}

bool ChildProcess::running()
{
    if (pid_ <= 0 || ended_)
        return false;
    // Draining before reaping empties the pipes, so a program blocked on a full pipe can go on.
    drain(0);
    reap(false);
    if (ended_)
        drain(0); // what it wrote just before it ended
    return !ended_;
}

bool ChildProcess::waitFor(int ms)
{
    using Clock = std::chrono::steady_clock;
    // Returns true when time runs out with the program still running, false once it has ended. The
    // wait goes in 20 ms slices, shorter near the deadline.
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (running()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return true;
        drain(int(std::min<long long>(left, kSliceMs)));
    }
    return false;
}

void ChildProcess::wait()
{
    while (waitFor(1000)) {
    }
}

std::optional<int> ChildProcess::exitCode() const
{
    if (!ended_ || !WIFEXITED(status_))
        return std::nullopt;
    return WEXITSTATUS(status_);
}

ProcessRun runToEnd(const QString& program, const QStringList& args, const QByteArray& input)
{
    ProcessRun run;
    try {
        ChildProcess child = ChildProcess::start(QStringList{program} + args, input);
        // Set only once start has succeeded, so a spawn failure leaves started false and puts the
        // error text in err.
        run.started = true;
        child.wait();
        // A program ended by a signal reports -1.
        run.exitCode = child.exitCode().value_or(-1);
        run.out = child.output();
        run.err = child.errors();
    } catch (const std::system_error& e) {
        run.err = QByteArray::fromStdString(e.code().message());
    }
    return run;
}

} // namespace nookly
