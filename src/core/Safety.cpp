/*
 * Decides which paths count as protected and which may be removed, from fixed lists, from regular
 * expressions built per platform profile, and from the account a path lies under. protectedPath
 * checks several things in turn: exact system paths, the system tree, account home folders, each
 * home's standard folders and prefixes, media libraries, and two named application bundles.
 * safeToRemove and safeToRemoveOther share removableShape, which needs an absolute, plainly
 * written path that holds no vault and is not protected. They then differ in where the path may
 * lie: the current user's home or an application bundle for the first, and inside another
 * account's home for the second.
 */
#include "core/Safety.h"

#include "core/Owner.h"
#include "core/Paths.h"
#include "core/Pattern.h"
#include "core/PerProfile.h"

#include <QStringList>

namespace {

struct SafetyPatterns {
    QRegularExpression systemTree;  // top-level system folders and everything in them
    QRegularExpression homeFolder;  // an account's home folder itself
    QRegularExpression library;     // media library bundles and everything in them
    QRegularExpression application; // a bundle in the applications folder or one below
};

// The home folder pattern escapes the profile's accounts folder, so with "/Users" it matches
// "/Users/ann" itself but not "/Users/ann/Documents".
PerProfile<SafetyPatterns> patterns([](const Platform& p) {
    return SafetyPatterns{
        compilePattern(QStringLiteral("^/(System|private|usr|Library|opt|bin|sbin|etc|var)(/|$)")),
        compilePattern(u'^' + Platform::rx(p.accounts) + QStringLiteral("/[^/]+$")),
        compilePattern(QStringLiteral("\\.(photoslibrary|musiclibrary|tvlibrary|photolibrary)(/|$)"), true),
        compilePattern(QStringLiteral("^/Applications/([^/]+/)?[^/]+\\.app$")),
    };
});

// Standard folders of every home: the folders themselves, not what they hold.
const char* const kHomeFolders[] = {
    "Library",
    "Documents",
    "Desktop",
    "Downloads",
    "Pictures",
    "Movies",
    "Music",
    "Public",
    "Applications",
    ".Trash",
    "Library/Application Support",
    "Library/Containers",
    "Library/Group Containers",
    "Library/Caches",
    "Library/Preferences",
    "Library/Mobile Documents",
    "Library/CloudStorage",
    "Library/Developer",
    "Library/Mail",
    "Library/Messages",
    ".ssh",
    ".gnupg",
    ".aws",
};

// Cloud folders: everything inside, and longer names that begin alike.
const char* const kCloudPrefixes[] = {
    "/Library/Mobile Documents",
    "/Library/CloudStorage",
    "/Dropbox",
    "/Google Drive",
    "/OneDrive",
    "/iCloud Drive",
};

// Only exact equality counts here, so "/usr" matches but "/usr/local" does not; the systemTree
// pattern covers what lies below.
bool exactSystemPath(const QString& path, const Platform& profile)
{
    static const char* const exact[] = {"/", "/Applications", "/Library", "/System", "/private", "/opt", "/usr"};
    for (const char* e : exact)
        if (path == QLatin1String(e))
            return true;
    if (path == profile.accounts)
        return true;
    for (const QString& shared : profile.sharedFolders)
        if (path == profile.accounts + u'/' + shared)
            return true;
    return false;
}

// The fixed folders are protected only as themselves, while prefixes use startsWith with no
// separator, so home + "/Dropbox old" is caught as well as everything inside "/Dropbox".
bool homeFolderOrPrefix(const QString& path, const QString& home, const Platform& profile)
{
    for (const char* f : kHomeFolders)
        if (path == home + u'/' + QLatin1String(f))
            return true;
    for (const QString& f : profile.extraProtected)
        if (path == home + u'/' + f)
            return true;
    for (const char* p : kCloudPrefixes)
        if (path.startsWith(home + QLatin1String(p)))
            return true;
    if (path.startsWith(home + QStringLiteral("/Library/Preferences")))
        return true;
    if (path.startsWith(home + QStringLiteral("/Library/Keychains")))
        return true;
    for (const QString& p : profile.extraProtectedPrefixes)
        if (path.startsWith(home + u'/' + p))
            return true;
    return false;
}

qsizetype pieceCount(const QString& path)
{
    // Empty pieces are dropped, so "/Users/ann" and "/Users/ann/" both count 2.
    return path.split(u'/', Qt::SkipEmptyParts).size();
}

// Steps shared by both removal tests.
bool removableShape(const QString& path)
{
    return path.startsWith(u'/') && isStandardPath(path) && !hasVault(path) && !protectedPath(path);
}

} // namespace

QString homeOf(const QString& path)
{
    // A path under no account is judged against the current user's home.
    if (const auto account = accountOf(path))
        return Platform::current().accounts + u'/' + *account;
    return HOME();
}

std::optional<QString> otherOwner(const QString& path)
{
    const QString home = homeOf(path);
    // The home folder itself gives nullopt, because only paths below home + "/" qualify.
    if (home == HOME() || !path.startsWith(home + u'/'))
        return std::nullopt;
    // The account name is what follows the accounts folder and its slash, so "/Users/ann" gives
    // "ann".
    return home.mid(Platform::current().accounts.size() + 1);
}

bool protectedPath(const QString& path)
{
    const Platform& profile = Platform::current();
    const SafetyPatterns& re = patterns.get(profile);
    if (exactSystemPath(path, profile) || found(re.systemTree, path) || found(re.homeFolder, path))
        return true;
    // Checking against the path's own home protects other accounts' standard folders too.
    if (homeFolderOrPrefix(path, homeOf(path), profile))
        return true;
    if (found(re.library, path))
        return true;
    return path == u"/Applications/Nookly.app" || path == u"/Applications/Brindlewick.app";
}

bool safeToRemove(const QString& path)
{
    if (!removableShape(path))
        return false;
    if (path.startsWith(HOME() + u'/'))
        return true;
    // Outside the user's home, only an application bundle in the applications folder qualifies.
    return found(patterns.get().application, path);
}

bool safeToRemoveOther(const QString& path)
{
    const auto account = otherOwner(path);
    if (!account || !removableShape(path))
        return false;
    const Platform& profile = Platform::current();
    // With accounts "/Users" (1 piece), "/Users/ann/x" counts 3 and passes, while anything of 2 or
    // fewer pieces is refused.
    if (pieceCount(path) <= pieceCount(profile.accounts) + 1)
        return false;
    return path.startsWith(profile.accounts + u'/' + *account + u'/');
}

bool isStandardPath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'~'))
        return false;
    if (path == u"/")
        return true;
    // Splitting keeps empty pieces: they are the repeated, leading-relative or trailing "/".
    const QStringList pieces = path.split(u'/');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& p = pieces[i];
        // Only the first piece may be empty, since it comes from the leading "/"; "/a//b" and
        // "/a/" are refused.
        if ((p.isEmpty() && i != 0) || p == u"." || p == u"..")
            return false;
    }
    return true;
}
