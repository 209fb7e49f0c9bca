#include "results/icons/IconChain.h"

#include "core/classify/Pattern.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopEntries.h"

#include <QFileInfo>

namespace nookly {

namespace {

bool exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

std::optional<IconSource> application(const QString& id, const IconPlaces& places)
{
    if (auto entry = desktopEntryById(id, places.applicationFolders))
        return iconOfApplication(*entry);
    return std::nullopt;
}

QString trimmedSpaces(QStringView text)
{
    qsizetype from = 0, to = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

// Letters and digits in runs; everything else separates words.
QStringList wordsOf(const QString& text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

} // namespace

IconPlaces IconPlaces::current()
{
    return {nookly::applicationFolders(), Platform::current().home, Platform::current().strip};
}

QStringList bundleIdCandidates(const QString& path)
{
    static const QRegularExpression bundleId =
        compilePattern(QStringLiteral("^[a-z]{2,6}\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9._-]+$"));
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    QStringList candidates;
    for (auto it = components.crbegin(); it != components.crend(); ++it) {
        if (!patternFound(bundleId, *it))
            continue;
        QString candidate = *it;
        while (candidate.split(u'.', Qt::SkipEmptyParts).size() >= 3) {
            candidates << candidate;
            candidate.truncate(candidate.lastIndexOf(u'.'));
        }
    }
    return candidates;
}

QString displayBaseName(const QString& name)
{
    for (const QStringView piece : QStringView(name).split(u'\u00B7', Qt::SkipEmptyParts))
        return trimmedSpaces(piece);
    return {};
}

bool nameMatchesApp(const QString& baseName, const QString& appName)
{
    const QString base = baseName.toLower();
    const QString app = appName.toLower();
    return app == base || wordsOf(app).contains(base);
}

IconSource iconFor(const QString& path, const QString& name, Kind kind, const IconPlaces& places)
{
    // 1. An application bundle named by the path itself.
    if (path.endsWith(QLatin1String(".app")) && exists(path))
        return iconOfPath(path);

    // 2. Simulator items take the simulator's icon, when one is installed.
    if (kind == Kind::sims)
        if (auto icon = application(QStringLiteral("com.apple.iphonesimulator"), places))
            return *icon;

    // 3. A folder named after an application id (a Flatpak's "~/.var/app/<id>"
    //    or a cache named "org.example.App"); deeper components first.
    for (const QString& id : bundleIdCandidates(path))
        if (auto icon = application(id, places))
            return *icon;

    // 4. The folder after "Application Support", "Caches" or "Logs" named like
    //    an application bundle in one of the application folders.
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        const QString& c = components[i];
        if (c != u"Application Support" && c != u"Caches" && c != u"Logs")
            continue;
        const QString bundle = u'/' + components[i + 1] + QStringLiteral(".app");
        for (const QString& folder : {QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
                                      places.home + QStringLiteral("/Applications")})
            if (exists(folder + bundle))
                return iconOfPath(folder + bundle);
    }

    // 5. A display name that starts with an installed application's name.
    const QString base = displayBaseName(name);
    if (kind != Kind::code && kind != Kind::media && base.toUcs4().size() >= 4)
        for (const DesktopEntry& entry : installedApplications(places.applicationFolders))
            if (nameMatchesApp(base, entry.name))
                return iconOfApplication(entry);

    // 6. The path's own icon, with the scan's removed prefix put back if needed.
    const QString full = exists(path) || places.dataPrefix.isEmpty() ? path : places.dataPrefix + path;
    if (exists(full))
        return iconOfPath(full);
    return {};
}

} // namespace nookly
