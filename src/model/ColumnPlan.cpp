#include "model/ColumnPlan.h"

#include <QStringList>

namespace nookly {

QString ColumnPlan::key(const QString& path)
{
    // The macOS data volume's prefix, removed as plain text (as the scans of
    // that profile saved it); on Linux no scanned path carries it.
    static const QString dataVolume = QStringLiteral("/System/Volumes/Data");
    const QString rest = path.startsWith(dataVolume) ? path.mid(dataVolume.size()) : path;
    QStringList parts = rest.split(u'/', Qt::SkipEmptyParts);
    if (parts.size() > 3)
        parts.resize(3);
    return u'/' + parts.join(u'/');
}

} // namespace nookly
