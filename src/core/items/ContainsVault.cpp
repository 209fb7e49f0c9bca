#include "core/items/ContainsVault.h"

#include "platform/ChildProcess.h"

#include <QFile>

#include <sys/stat.h>

namespace nookly {

bool containsVault(const QString& path)
{
    return containsVault(path, QStringLiteral("/usr/bin/find"));
}

bool containsVault(const QString& path, const QString& findProgram)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // find reads a leading "-", "(" or "!" as part of its expression, never as a folder.
    const QString start = path.startsWith(u'/') ? path : QStringLiteral("./") + path;
    const ProcessRun r = runToEnd(findProgram, {start, QStringLiteral("-xdev"), QStringLiteral("-iname"),
                                              QStringLiteral("Vault"), QStringLiteral("-print"),
                                              QStringLiteral("-prune"), QStringLiteral("-o"),
                                              QStringLiteral("-name"), QStringLiteral("*.app"),
                                              QStringLiteral("-prune")});
    if (!r.started || r.exitCode == -1)
        return true;
    return !r.out.trimmed().isEmpty();
}

} // namespace nookly
