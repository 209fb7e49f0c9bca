#include "platform/Platform.h"

#include "platform/AskingUser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>
#include <vector>
#include <mutex>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

QString trimTrailingSlashes(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString linuxHome()
{
    if (const char* h = ::getenv("HOME"); h && *h == '/')
        return trimTrailingSlashes(QString::fromLocal8Bit(h));
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return trimTrailingSlashes(QString::fromLocal8Bit(pw->pw_dir));
    return QStringLiteral("/");
}

// The mount point of the file system that holds `path`: climb while the device stays the same.
QString mountPointOf(const QString& path)
{
    QByteArray cur = QFile::encodeName(path);
    struct stat st {};
    if (::stat(cur.constData(), &st) != 0)
        return QStringLiteral("/");
    const dev_t dev = st.st_dev;
    while (cur != "/") {
        int slash = cur.lastIndexOf('/');
        QByteArray up = slash <= 0 ? QByteArray("/") : cur.left(slash);
        struct stat ust {};
        if (::stat(up.constData(), &ust) != 0 || ust.st_dev != dev)
            break;
        cur = up;
    }
    return QFile::decodeName(cur);
}

// The home whose parent holds the accounts. On the root side of pkexec $HOME is
// root's own: the asking user's home comes from the account database instead.
QString accountsHome(const QString& ownHome)
{
    if (!::getenv("PKEXEC_UID"))
        return ownHome;
    const auto asker = askingUser();
    const passwd* pw = asker ? ::getpwuid(*asker) : nullptr;
    return pw && pw->pw_dir ? QString::fromLocal8Bit(pw->pw_dir) : QString();
}

QString xdgDataHome(const QString& home)
{
    if (const char* d = ::getenv("XDG_DATA_HOME"); d && *d == '/')
        return trimTrailingSlashes(QString::fromLocal8Bit(d));
    return home + QStringLiteral("/.local/share");
}

QString makePrivateTemp()
{
    if (const char* r = ::getenv("XDG_RUNTIME_DIR"); r && *r == '/') {
        struct stat st {};
        if (::stat(r, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
            return trimTrailingSlashes(QString::fromLocal8Bit(r));
    }
    static QByteArray made;
    made = QFile::encodeName(QDir::tempPath()) + "/nookly-XXXXXX";
    if (!::mkdtemp(made.data()))
        return QDir::tempPath();
    std::atexit([] { ::rmdir(made.constData()); });
    return QFile::decodeName(made);
}

std::mutex gLock;
std::unique_ptr<Platform> gCurrent;

} // namespace

QString Platform::privateTemp()
{
    static const QString folder = makePrivateTemp();
    return folder;
}

QString Platform::rx(const QString& path)
{
    return QRegularExpression::escape(path);
}

Platform Platform::macProfile(const QString& home)
{
    Platform p;
    p.home = trimTrailingSlashes(home);
    p.dataVolume = QStringLiteral("/System/Volumes/Data");
    p.strip = QStringLiteral("/System/Volumes/Data");
    p.accounts = QStringLiteral("/Users");
    p.notAccounts = {QStringLiteral("Shared"), QStringLiteral("Guest")};
    p.sharedFolders = {QStringLiteral("Shared")};
    p.trashLayout = TrashLayout::Flat;
    p.userTrash = p.home + QStringLiteral("/.Trash");
    p.otherTrash = QStringLiteral(".Trash");
    p.trashPattern = QStringLiteral("/\\.Trash");
    p.fullDiskAccessGate = true;
    p.macWords = true;
    return p;
}

QString Platform::accountsFolderOf(const QString& home)
{
    // Only an absolute home has a parent to speak of; "//" and "/./" say nothing.
    const QString clean = home.startsWith(u'/') ? QDir::cleanPath(home) : QString();
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash <= 0)
        return QStringLiteral("/home");
    return clean.left(slash);
}

Platform Platform::linuxProfile()
{
    Platform p = linuxProfileAt(linuxHome());
    p.accounts = accountsFolderOf(accountsHome(p.home));
    return p;
}

Platform Platform::linuxProfileAt(const QString& home)
{
    Platform p;
    p.home = trimTrailingSlashes(home);
    p.dataVolume = mountPointOf(QStringLiteral("/home"));
    p.strip = QString();
    p.accounts = accountsFolderOf(p.home);
    p.notAccounts = {QStringLiteral("Shared"), QStringLiteral("Guest"), QStringLiteral("lost+found")};
    // fsck's lost+found holds pieces of no account: judge it like the Shared folder.
    p.sharedFolders = {QStringLiteral("Shared"), QStringLiteral("lost+found")};
    p.trashLayout = TrashLayout::Freedesktop;
    p.userTrash = xdgDataHome(p.home) + QStringLiteral("/Trash");
    p.otherTrash = QStringLiteral(".local/share/Trash");
    p.trashPattern = QStringLiteral("/\\.Trash|/\\.local/share/Trash(/|$)");
    p.extraProtected = {QStringLiteral(".config"), QStringLiteral(".local"), QStringLiteral(".local/share"),
                        QStringLiteral(".local/share/Trash"), QStringLiteral(".cache"), QStringLiteral("Videos"),
                        QStringLiteral("Templates"), QStringLiteral(".pki"),
                        // Every sandboxed app's data together (Flatpak, Snap), as "Library/Containers":
                        // an app's own folder inside is judged on its own.
                        QStringLiteral(".var"), QStringLiteral(".var/app"), QStringLiteral("snap"),
                        // The freedesktop Trash's own halves: moving either into the Trash
                        // fails or separates trashed items from what restores them.
                        QStringLiteral(".local/share/Trash/files"), QStringLiteral(".local/share/Trash/info")};
    p.extraProtectedPrefixes = {QStringLiteral(".local/share/keyrings")};
    p.fullDiskAccessGate = false;
    p.freedesktopPlaces = true;
    return p;
}

const Platform& Platform::current()
{
    std::lock_guard guard(gLock);
    if (!gCurrent)
        gCurrent = std::make_unique<Platform>(linuxProfile());
    return *gCurrent;
}

void Platform::setCurrent(const Platform& profile)
{
    std::lock_guard guard(gLock);
    // The old profile is kept alive: callers may still hold a reference to it.
    static std::vector<std::unique_ptr<Platform>> retired;
    if (gCurrent)
        retired.push_back(std::move(gCurrent));
    gCurrent = std::make_unique<Platform>(profile);
}

} // namespace nookly
