/*
 * Asks QStorageInfo for the volume's display name and falls back to a fixed label when it gives
 * none or only a path.
 */
#include "app/DiskName.h"

#include <QStorageInfo>

namespace nookly {

QString diskName(const QString& mountPoint)
{
    const QString name = QStorageInfo(mountPoint).displayName();
    if (name.isEmpty() || name.startsWith(u'/'))
        return QStringLiteral("Main disk");
    return name;
}

} // namespace nookly
