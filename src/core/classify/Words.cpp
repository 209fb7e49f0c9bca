/*
 * Supplies the profile-dependent wording: two fixed Words sets, one for the macOS profile and one
 * for Linux, chosen by profile.macWords. diskName gives the data volume's display name. On macOS
 * that name is fixed; otherwise it is read through QStorageInfo from profile.dataVolume, with a
 * fallback name.
 */
#include "core/classify/Words.h"

#include <QStorageInfo>

namespace nookly {

const Words& words(const Platform& profile)
{
    // Positional initialisation: each line fills the Words member in declaration order, so a new
    // member needs a line in the same place in both sets.
    static const Words mac{
        QStringLiteral("Whole Mac"),
        QStringLiteral("Your Mac"),
        QStringLiteral("Match Mac"),
        QStringLiteral(" · asks for your Mac password"),
        QStringLiteral("Show in Finder"),
        QStringLiteral("macOS"),
        QStringLiteral("Part of macOS"),
        QStringLiteral("Part of macOS or an app"),
        QStringLiteral("macOS needs this"),
        QStringLiteral("macOS wouldn't move it."),
        QStringLiteral("so macOS asks for an administrator password"),
        QStringLiteral("Part of macOS or shared system files."),
        QStringLiteral("Leave it. macOS manages this itself."),
        QStringLiteral("A folder on your Mac."),
        QStringLiteral("Library: "),
    };
    static const Words onLinux{
        QStringLiteral("Whole computer"),
        QStringLiteral("This computer"),
        QStringLiteral("Match system"),
        QStringLiteral(" · asks for your password"),
        QStringLiteral("Show in Folder"),
        QStringLiteral("System"),
        QStringLiteral("Part of the system"),
        QStringLiteral("Part of the system or an app"),
        QStringLiteral("The system needs this"),
        QStringLiteral("The system wouldn't move it."),
        QStringLiteral("so the system asks for an administrator password"),
        QStringLiteral("Part of the system or shared system files."),
        QStringLiteral("Leave it. The system manages this itself."),
        QStringLiteral("A folder on this computer."),
        QStringLiteral("App data: "),
    };
    // Both sets are function-local statics, so the returned reference stays valid for the
    // program's lifetime.
    return profile.macWords ? mac : onLinux;
}

QString diskName(const Platform& profile)
{
    if (profile.macWords)
        return QStringLiteral("Macintosh HD");
    // An invalid volume, an empty name or a name beginning with '/' all lead to "Main disk".
    const QStorageInfo volume(profile.dataVolume);
    const QString name = volume.displayName();
    // Without a label the system's name is the mount point itself.
    if (!volume.isValid() || name.isEmpty() || name.startsWith(u'/'))
        return QStringLiteral("Main disk");
    return name;
}

} // namespace nookly
