#include "core/items/Safety.h"

#include "core/classify/Owner.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "core/classify/Pattern.h"
#include "core/classify/PerProfile.h"

#include <QStringList>

namespace nookly {

namespace {

struct SafetyPatterns {
    QRegularExpression systemTree;  // top-level system folders and everything in them
    QRegularExpression homeFolder;  // an account's home folder itself
    QRegularExpression library;     // media library bundles and everything in them
    QRegularExpression application; // a bundle in the applications folder or one below
};

PerProfile<SafetyPatterns> patterns([](const Platform& p) {
    return SafetyPatterns{
        compilePattern(QStringLiteral("^/(System|private|usr|Library|opt|bin|sbin|etc|var)(/|$)")),
        compilePattern(u'^' + Platform::rx(p.accounts) + QStringLiteral("/[^/]+$")),
        compilePattern(QStringLiteral("\\.(photoslibrary|musiclibrary|tvlibrary|photolibrary)(/|$)"), true),
        compilePattern(QStringLiteral("^/Applications/([^/]+/)?[^/]+\\.app$")),
    };
});

// Standard folders of every home: the folders themselves, not what they hold.
const char16_t* const kHomeFolders[] = {
    u"Library",
    u"Documents",
    u"Desktop",
    u"Downloads",
    u"Pictures",
    u"Movies",
    u"Music",
    u"Public",
    u"Applications",
    u".Trash",
    u"Library/Application Support",
    u"Library/Containers",
    u"Library/Group Containers",
    u"Library/Caches",
    u"Library/Preferences",
    u"Library/Mobile Documents",
    u"Library/CloudStorage",
    u"Library/Developer",
    u"Library/Mail",
    u"Library/Messages",
    u".ssh",
    u".gnupg",
    u".aws",
};

// Cloud folders, settings and keys: everything inside, and longer names that
// begin alike (prefixes of the text after the home folder and its "/").
const char16_t* const kPrefixes[] = {
    u"Library/Mobile Documents",
    u"Library/CloudStorage",
    u"Dropbox",
    u"Google Drive",
    u"OneDrive",
    u"iCloud Drive",
    u"Library/Preferences",
    u"Library/Keychains",
};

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

bool homeFolderOrPrefix(const QString& path, const QString& home, const Platform& profile)
{
    if (!path.startsWith(home))
        return false;
    const QStringView rest = QStringView(path).mid(home.size()); // "/Library/Caches", say
    const auto folder = [&](QStringView name) { return rest.size() == name.size() + 1 && rest.startsWith(u'/')
                                                       && rest.mid(1) == name; };
    const auto prefix = [&](QStringView text) { return rest.size() > text.size() && rest.startsWith(u'/')
                                                       && rest.mid(1).startsWith(text); };
    for (const char16_t* f : kHomeFolders)
        if (folder(f))
            return true;
    for (const QString& f : profile.extraProtected)
        if (folder(f))
            return true;
    for (const char16_t* p : kPrefixes)
        if (prefix(p))
            return true;
    for (const QString& p : profile.extraProtectedPrefixes)
        if (prefix(p))
            return true;
    return false;
}

qsizetype pieceCount(const QString& path)
{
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
    if (const auto account = accountOf(path))
        return Platform::current().accounts + u'/' + *account;
    return homeFolder();
}

std::optional<QString> otherOwner(const QString& path)
{
    const QString home = homeOf(path);
    if (home == homeFolder() || !path.startsWith(home + u'/'))
        return std::nullopt;
    return home.mid(Platform::current().accounts.size() + 1);
}

bool protectedPath(const QString& path)
{
    const Platform& profile = Platform::current();
    const SafetyPatterns& re = patterns.get(profile);
    // Homes may live inside a system folder ("/var/home"): what lies in such a
    // homes folder is judged as an account's, not as the system's. Only a folder
    // named for homes is taken so: a service account's home ("/var/lib/postgresql")
    // must not open the rest of "/var/lib".
    const bool inHomes = lastComponent(profile.accounts) == u"home" && path.startsWith(profile.accounts + u'/');
    const bool systemTree = patternFound(re.systemTree, path) && !inHomes;
    if (exactSystemPath(path, profile) || systemTree || patternFound(re.homeFolder, path))
        return true;
    if (homeFolderOrPrefix(path, homeOf(path), profile))
        return true;
    if (patternFound(re.library, path))
        return true;
    return path == u"/Applications/Nookly.app" || path == u"/Applications/Brindlewick.app";
}

bool safeToRemove(const QString& path)
{
    if (!removableShape(path))
        return false;
    if (path.startsWith(homeFolder() + u'/'))
        return true;
    return patternFound(patterns.get().application, path);
}

bool safeToRemoveOther(const QString& path)
{
    const auto account = otherOwner(path);
    if (!account || !removableShape(path))
        return false;
    const Platform& profile = Platform::current();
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
        if ((p.isEmpty() && i != 0) || p == u"." || p == u"..")
            return false;
    }
    return true;
}

} // namespace nookly
