/*
 * Decides whether the process can read folders behind the platform's full disk access gate, and
 * which home subfolders to prompt about. Where the platform has no such gate, access counts as
 * granted and the prompt list is empty.
 */
#include "core/system/Access.h"

#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "platform/Platform.h"

#include <QFile>

#include <sys/stat.h>

namespace nookly {

namespace {

bool exists(const QString& path)
{
    struct stat st {};
    // A bare stat only tells whether the folder exists; only a successful listing counts as
    // access.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool canList(const QString& path)
{
    return listFolder(QFile::encodeName(path)).has_value();
}

} // namespace

bool hasFullDiskAccess()
{
    if (!Platform::current().fullDiskAccessGate)
        return true;
    const QString safari = homeFolder() + QStringLiteral("/Library/Safari");
    // When Safari's library exists, listing it decides. Otherwise the Mail library is tried
    // instead, so an absent Safari folder is not taken as proof of refused access.
    if (exists(safari))
        return canList(safari);
    return canList(homeFolder() + QStringLiteral("/Library/Mail"));
}

QStringList promptFolders()
{
    if (!Platform::current().fullDiskAccessGate)
        return {};
    static const char* const folders[] = {
        "Desktop",
        "Documents",
        "Downloads",
        "Library/Containers",
        "Library/Group Containers",
        "Library/Mobile Documents",
        "Library/CloudStorage",
        "Pictures/Photos Library.photoslibrary",
        "Library/Mail",
        "Library/Messages",
        "Library/Safari",
    };
    QStringList paths;
    for (const char* f : folders)
        paths.append(homeFolder() + u'/' + QLatin1String(f));
    return paths;
}

} // namespace nookly
