#include "core/admin/RootAccountChild.h"

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nookly {

std::variant<Account, std::string> accountOfHome(const QByteArray& home, const QByteArray& accountsFolder)
{
    if (accountsFolder.isEmpty() || !home.startsWith(accountsFolder + '/'))
        return std::string("the home folder is not inside the accounts folder");
    struct stat st {};
    if (::lstat(home.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string("the home folder is missing or not a folder");
    if (st.st_uid == 0)
        return std::string("the home folder belongs to root");
    const passwd* pw = ::getpwuid(st.st_uid);
    if (!pw)
        return std::string("the home folder's owner has no account");
    if (home != QByteArray(pw->pw_dir))
        return std::string("the folder is not its owner's home folder");
    Account account{pw->pw_uid, pw->pw_gid, {}};
    int count = 32;
    for (;;) {
        account.groups.resize(std::size_t(count));
        const int before = count;
        if (::getgrouplist(pw->pw_name, pw->pw_gid, account.groups.data(), &count) >= 0) {
            account.groups.resize(std::size_t(count));
            break;
        }
        if (count <= before)
            count = before * 2;
    }
    return account;
}

namespace {

// In the child: file rights of the account only. Root keeps the real and saved
// ids, so nothing the account does can reach this process; the kernel drops the
// file capabilities (DAC override, chown, fowner, ...) with a non-zero fsuid.
bool takeFileRights(const Account& a)
{
    if (::setgroups(a.groups.size(), a.groups.data()) != 0)
        return false;
    ::setfsgid(a.gid);
    ::setfsuid(a.uid);
    // setfsuid reports the previous id: asking again tells whether it took.
    return int(::setfsgid(gid_t(-1))) == int(a.gid) && int(::setfsuid(uid_t(-1))) == int(a.uid);
}

} // namespace

ChildEnd runAsAccount(const Account& account, const std::function<int()>& work, std::chrono::milliseconds deadline)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return ChildEnd::failed;
    if (pid == 0) {
        if (account.uid == 0 || !takeFileRights(account) || ::chdir("/") != 0)
            ::_exit(1);
        ::_exit(work());
    }
    // Polled rather than waited for: a stopped child must not hold the batch.
    const auto end = std::chrono::steady_clock::now() + deadline;
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, WNOHANG | WUNTRACED);
        if (waited < 0 && errno == EINTR)
            continue;
        if (waited < 0)
            return ChildEnd::failed;
        if (waited == pid && !WIFSTOPPED(status))
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::succeeded : ChildEnd::failed;
        if ((waited == pid && WIFSTOPPED(status)) || std::chrono::steady_clock::now() >= end) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return ChildEnd::stopped;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

} // namespace nookly
