#include "core/admin/RootTrashMain.h"

#include "core/admin/RootAccountChild.h"
#include "core/admin/RootJudgedPath.h"

#include "core/items/ContainsVault.h"
#include "core/items/Safety.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "core/trash/TrashFolder.h"
#include "core/system/WriteAll.h"
#include "platform/Platform.h"

#include <QByteArrayList>
#include <QFile>
#include <QHash>

#include <cstring>
#include <string>
#include <variant>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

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
    return path.startsWith('/') && path.size() >= 2 && !hasDotOrEmptyComponentBytes(path.toStdString());
}

// NUL-ended pairs of a home folder and a path strictly inside it, both in
// standard form, as the application writes them. Anything else is not judged
// pair by pair: a NUL inside a path would have ended it early and shifted
// every pair after it, so no pair of it can be trusted to be what was meant.
bool wellFormedPairs(const QByteArrayList& fields)
{
    if (fields.size() % 2 != 1 || !fields.last().isEmpty())
        return false;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QByteArray& home = fields[i];
        const QByteArray& path = fields[i + 1];
        if (!standardised(home) || !standardised(path) || !path.startsWith(home + '/'))
            return false;
    }
    return true;
}

// One line on standard error for an item that was not moved: the application
// only reads what was moved; a person running the command sees why not.
void notMoved(const QByteArray& path, const std::string& why)
{
    const QByteArray line = "not moved: " + path + ": " + QByteArray::fromStdString(why) + '\n';
    writeAll(STDERR_FILENO, line);
}

// Runs in the child with the account's file rights; reports its own failure
// under the path as it was asked for.
int moveAsAccount(const QByteArray& home, const QByteArray& judged, const QByteArray& trash, const QByteArray& path)
{
    const std::string why = moveJudged(home, judged, trash);
    if (why.empty())
        return 0;
    notMoved(path, why);
    return 1;
}

// Why a path may not go into the account's Trash because it is part of that
// Trash: its folder, its bookkeeping (info/ and what lies inside it) or what it
// already holds. Moving any of them would separate trashed items from what
// restores them. Told by name and by where the path really is, so that a link
// on the way does not hide it.
const char* trashRefusal(const QByteArray& home, const QByteArray& path)
{
    switch (trashPartOf(home + '/' + QFile::encodeName(Platform::current().otherTrash), path)) {
    case TrashPart::folder:
        return "it is the account's Trash folder";
    case TrashPart::records:
        return "it is the account's Trash bookkeeping (its info folder or inside it)";
    case TrashPart::contents:
        return "it is already in the account's Trash";
    case TrashPart::none:
        break;
    }
    return nullptr;
}

// Whether the application's own rules for another account's item
// (safeToRemoveOther) let it go. The application judges a path against the
// accounts folder that directly holds the account's home; this side's profile
// has the parent of the asking user's home, and the account database may put
// the other home deeper inside it, so the rules are judged with the other
// home's own parent in that place.
bool theRulesAllow(const QByteArray& home, const QByteArray& path)
{
    const QString accounts = Platform::accountsFolderOf(QFile::decodeName(home));
    if (accounts == Platform::current().accounts)
        return safeToRemoveOther(QFile::decodeName(path));
    const Platform own = Platform::current();
    Platform judged = own;
    judged.accounts = accounts;
    Platform::setCurrent(judged);
    const bool allowed = safeToRemoveOther(QFile::decodeName(path));
    Platform::setCurrent(own);
    return allowed;
}

// Everything that can be told without acting as the account, so that a pair
// that cannot be moved costs no child process. Empty when the move may go on.
// The application checked the same before it asked, but what it sent is not
// taken on trust: a caller that skipped its checks moves nothing more.
std::string refusal(const QByteArray& home, const QByteArray& path, const struct stat& homeStatus)
{
    if (const char* why = trashRefusal(home, path))
        return why;
    if (!theRulesAllow(home, path))
        return hasVault(QFile::decodeName(path)) ? "a Vault is on its path"
                                                 : "it is protected: the application never moves it";
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "it no longer exists" : std::strerror(errno);
    if (st.st_dev != homeStatus.st_dev)
        return "it is on another device than the account's Trash";
    // The search only reads, so it runs with full rights: a Vault behind a
    // folder that the account itself cannot list still keeps the item.
    if (containsVault(path))
        return "it holds a Vault";
    return {};
}

} // namespace

int runAdminTrash()
{
    QByteArrayList fields = readAll(STDIN_FILENO).split('\0');
    if (!wellFormedPairs(fields)) {
        writeAll(STDERR_FILENO, QByteArray(adminTrashSwitch)
                                    + ": refused: the input is not NUL-ended pairs of a home folder and a path"
                                      " inside it, in standard form\n");
        return 2;
    }
    fields.removeLast();
    const QByteArray accounts = QFile::encodeName(Platform::current().accounts);
    const QByteArray trashName = QFile::encodeName(Platform::current().otherTrash);
    // Each home is looked up once, however many of its items come.
    QHash<QByteArray, std::variant<Account, std::string>> homes;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QByteArray& home = fields[i];
        const QByteArray& path = fields[i + 1];
        auto known = homes.find(home);
        if (known == homes.end())
            known = homes.insert(home, accountOfHome(home, accounts));
        if (const auto* why = std::get_if<std::string>(&*known)) {
            notMoved(path, *why);
            continue;
        }
        // Every check below is made on where the path really is, and the
        // child moves exactly that: its text alone could pass a protected
        // item, or one outside the home, through a link among its folders.
        const auto judged = judgedPath(home, path);
        if (const auto* why = std::get_if<std::string>(&judged)) {
            notMoved(path, *why);
            continue;
        }
        const QByteArray& real = std::get<QByteArray>(judged);
        struct stat homeStatus {};
        ::lstat(home.constData(), &homeStatus);
        if (const std::string why = refusal(home, real, homeStatus); !why.empty()) {
            notMoved(path, why);
            continue;
        }
        const QByteArray trash = home + '/' + trashName;
        const ChildEnd end =
            runAsAccount(std::get<Account>(*known), [&] { return moveAsAccount(home, real, trash, path); });
        if (end == ChildEnd::succeeded)
            writeAll(STDOUT_FILENO, path + '\0');
        else if (end == ChildEnd::stopped)
            notMoved(path, "the move was stopped or did not end in time");
    }
    return 0;
}

} // namespace nookly
