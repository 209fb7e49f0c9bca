#include "core/admin/RootTrashMain.h"

#include "core/system/Paths.h"
#include "core/trash/TrashFolder.h"
#include "core/system/WriteAll.h"
#include "platform/Platform.h"

#include <QByteArrayList>
#include <QFile>

#include <optional>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nookly {

namespace {

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    QByteArray name; // empty when the uid has no account entry
};

QByteArray readAll(int fd)
{
    QByteArray all;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return all;
        all.append(buf, n);
    }
}

// Absolute, no empty, "." or ".." components, no trailing "/".
bool standardised(const QByteArray& path)
{
    if (!path.startsWith('/') || path.size() < 2)
        return false;
    const QByteArrayList parts = path.mid(1).split('/');
    for (const QByteArray& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

// The account that owns a home folder: never root, never through a link.
std::optional<Account> ownerOf(const QByteArray& home, const QByteArray& path)
{
    if (!standardised(home) || !standardised(path) || !path.startsWith(home + '/'))
        return std::nullopt;
    if (hasVault(QFile::decodeName(path)))
        return std::nullopt;
    struct stat st {};
    if (::lstat(home.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid == 0)
        return std::nullopt;
    Account account{st.st_uid, st.st_gid, {}};
    if (const passwd* pw = ::getpwuid(st.st_uid)) {
        account.gid = pw->pw_gid;
        account.name = pw->pw_name;
    }
    return account;
}

bool becomeAccount(const Account& a)
{
    const bool groups = a.name.isEmpty() ? ::setgroups(1, &a.gid) == 0 : ::initgroups(a.name.constData(), a.gid) == 0;
    if (!groups || ::setresgid(a.gid, a.gid, a.gid) != 0 || ::setresuid(a.uid, a.uid, a.uid) != 0)
        return false;
    // Make sure there is no way back.
    return ::getuid() == a.uid && ::geteuid() == a.uid && ::getegid() == a.gid && (a.uid == 0 || ::setuid(0) != 0);
}

// Runs in a child process with the account's rights only; true when moved.
bool moveAsAccount(const Account& account, const QByteArray& home, const QByteArray& path)
{
    const QByteArray trash = home + '/' + QFile::encodeName(Platform::current().otherTrash);
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (!becomeAccount(account) || ::chdir("/") != 0)
            ::_exit(1);
        ::_exit(moveIntoTrash(trash, path).outcome == TrashOutcome::moved ? 0 : 1);
    }
    int status = 0;
    pid_t waited = -1;
    do
        waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int runAdminTrash()
{
    QByteArrayList fields = readAll(STDIN_FILENO).split('\0');
    if (fields.size() % 2 != 1 || !fields.last().isEmpty())
        return 2;
    fields.removeLast();
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QByteArray& home = fields[i];
        const QByteArray& path = fields[i + 1];
        const auto account = ownerOf(home, path);
        // The search only reads, so it runs with full rights: a Vault behind a
        // folder that the account itself cannot list still keeps the item.
        if (account && !holdsVaultEntry(path) && moveAsAccount(*account, home, path))
            writeAll(STDOUT_FILENO, path + '\0');
    }
    return 0;
}

} // namespace nookly
