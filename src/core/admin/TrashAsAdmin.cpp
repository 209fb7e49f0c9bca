#include "core/admin/TrashAsAdmin.h"

#include "core/items/Safety.h"
#include "core/system/Paths.h"
#include "core/admin/RootTrashMain.h"

#include "platform/PkexecArguments.h"

#include <QByteArrayList>
#include <QFile>

namespace nookly {

AdminTrash trashAsAdmin(const QStringList& paths, const PrivilegedStarter& start)
{
    QStringList kept;
    QByteArrayList keptBytes;
    QByteArray work;
    for (const QString& path : paths) {
        // A NUL inside a path would end it early and shift every pair after it.
        if (holdsNul(path) || !safeToRemoveOther(path))
            continue;
        kept << path;
        keptBytes << QFile::encodeName(path);
        work += QFile::encodeName(homeOf(path)) + '\0' + keptBytes.last() + '\0';
    }
    if (kept.isEmpty())
        return {};

    const ProcessRun run = start({QString::fromLatin1(adminTrashSwitch)}, work);
    if (!run.started)
        return {};
    AdminTrash result;
    result.cancelled = run.exitCode == kPromptDismissed;
    QByteArrayList lines = run.out.split('\0');
    // What follows the last NUL is no whole path: a run stopped while writing
    // ".../ab" must not report ".../a".
    lines.removeLast();
    for (const QByteArray& line : lines) {
        const qsizetype at = keptBytes.indexOf(line);
        if (!line.isEmpty() && at >= 0)
            result.moved << kept[at];
    }
    return result;
}

} // namespace nookly
