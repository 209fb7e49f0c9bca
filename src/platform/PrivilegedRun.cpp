/*
 * Spawns a program with its standard streams wired to a socket pair and two pipes, then polls all
 * three in one thread: outputs are read as they come and input is sent as the child accepts it.
 * Once both outputs reach end of file, the child is reaped, retrying waitpid on EINTR.
 */
#include "platform/PrivilegedRun.h"

#include "platform/AdminLauncher.h"

#include <QFile>

#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Fds {
    int in[2] = {-1, -1};  // socket pair: writing to it never raises SIGPIPE
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};

    ~Fds()
    {
        for (int* pair : {in, out, err})
            for (int i = 0; i < 2; ++i)
                if (pair[i] >= 0)
                    ::close(pair[i]);
    }
    static void closeOne(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Reads one chunk into `into`. EINTR and EAGAIN keep the descriptor. End of file or an error
// closes it and sets it to -1, which drops it from the poll loop.
bool readSome(int& fd, QByteArray& into)
{
    char buf[65536];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
        into.append(buf, n);
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    Fds::closeOne(fd);
    return false;
}

} // namespace

ProcessRun runToEnd(const QString& program, const QStringList& args, const QByteArray& input)
{
    ProcessRun run;
    Fds fds;
    // Any failure here returns with started false, and the Fds destructor closes whatever was
    // opened.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds.in) != 0 || ::pipe2(fds.out, O_CLOEXEC) != 0
        || ::pipe2(fds.err, O_CLOEXEC) != 0)
        return run;

    // The byte arrays outlive the spawn and are not resized after argv takes pointers into them.
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds.in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, fds.out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds.err[1], 2);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    run.started = true;
    // The child's ends must close here, or the reads below would never see end of file while this
    // process still held a writer.
    Fds::closeOne(fds.in[1]);
    Fds::closeOne(fds.out[1]);
    Fds::closeOne(fds.err[1]);

    ::fcntl(fds.in[0], F_SETFL, O_NONBLOCK);
    qsizetype written = 0;
    // With no input, the child reads end of file at once.
    if (input.isEmpty())
        Fds::closeOne(fds.in[0]);
    while (fds.out[0] >= 0 || fds.err[0] >= 0) {
        // A closed descriptor is -1, which poll ignores, leaving its revents zero.
        pollfd p[3] = {{fds.out[0], POLLIN, 0}, {fds.err[0], POLLIN, 0}, {fds.in[0], POLLOUT, 0}};
        if (::poll(p, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (p[0].revents)
            readSome(fds.out[0], run.out);
        if (p[1].revents)
            readSome(fds.err[0], run.err);
        if (p[2].revents) {
            const ssize_t n = ::send(fds.in[0], input.constData() + written, size_t(input.size() - written),
                                     MSG_NOSIGNAL);
            if (n > 0)
                written += n;
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                Fds::closeOne(fds.in[0]); // all given, or the program stopped reading
        }
    }
    Fds::closeOne(fds.in[0]);

    int status = 0;
    pid_t waited = -1;
    do
        waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A failed waitpid and an end by signal both give -1.
    run.exitCode = waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProcessRun runOwnAsAdmin(const QStringList& args, const QByteArray& input)
{
    const QString self = ownExecutable();
    if (self.isEmpty())
        return {};
    // The first entry is pkexec, or for root the executable itself.
    const QStringList command = adminCommand(QStringList{self} + args, ::geteuid() == 0);
    return runToEnd(command.first(), command.mid(1), input);
}
