/*
 * Runs a program given by absolute path with arguments and waits for it, returning its standard
 * output, standard error and exit code. Standard input comes from /dev/null, and both output pipes
 * are read to their end before the child is reaped, so a child that writes a lot never stalls on a
 * full pipe. Any failure to start gives empty output, the system's error text as error output, and
 * code -1.
 */
#include "core/Shell.h"

#include <QFile>

#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

void closeFd(int& fd)
{
    // Resets to -1 so that closing twice is harmless.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

ShellResult failed(int error)
{
    return {QString(), QString::fromStdString(std::system_category().message(error)), -1};
}

// Reads both pipes until each reaches its end.
void drain(int outFd, int errFd, QByteArray& out, QByteArray& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    QByteArray* sinks[2] = {&out, &err};
    char buf[65536];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        // A poll error other than an interrupted call stops reading, and anything still unread is
        // lost.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up also sets revents, so the read returns 0 and that pipe is marked finished.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0)
                sinks[i]->append(buf, n);
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                fds[i].fd = -1; // poll ignores negative descriptors
        }
    }
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child killed by signal 9 gives 137, in the same way a shell reports it.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

ShellResult shell(const QString& program, const QStringList& args)
{
    // A relative path would run whatever the working folder holds.
    if (!program.startsWith(u'/'))
        return failed(ENOENT);

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> storage;
    storage.reserve(args.size() + 1);
    storage.push_back(path);
    for (const QString& a : args)
        storage.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    // The pointers refer into storage, which must outlive the spawn call.
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // Close-on-exec keeps these ends out of other children; the child's dup2 copies to descriptors
    // 1 and 2 are fresh and stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return failed(errno);
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        const int e = errno;
        closeFd(outPipe[0]);
        closeFd(outPipe[1]);
        return failed(e);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // Nothing else of this process leaks into the child, whatever forgot close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // The child starts with no blocked signals and default handling of the ones a
    // GUI process may have changed, as if started from a terminal.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, path.constData(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must drop its write ends, or drain would never see end of file.
    closeFd(outPipe[1]);
    closeFd(errPipe[1]);
    if (spawned != 0) {
        closeFd(outPipe[0]);
        closeFd(errPipe[0]);
        return failed(spawned);
    }

    QByteArray out, err;
    // Draining before waiting matters, because a child blocked on a full pipe would never exit.
    drain(outPipe[0], errPipe[0], out, err);
    closeFd(outPipe[0]);
    closeFd(errPipe[0]);
    const int code = waitFor(pid);
    return {QString::fromUtf8(out), QString::fromUtf8(err), code};
}
