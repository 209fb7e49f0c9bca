#include "model/GroupKey.h"

namespace nookly {

QString groupKey(const QString& text)
{
    // The macOS data volume's prefix, removed as plain text (as the scans of
    // that profile saved it); on Linux no scanned path carries it. Runs for
    // every found folder at every frame of the live map: no lists are made.
    static constexpr QStringView dataVolume = u"/System/Volumes/Data";
    QStringView path(text);
    if (path.startsWith(dataVolume))
        path = path.mid(dataVolume.size());
    QString key;
    int parts = 0;
    for (const QStringView part : path.tokenize(u'/', Qt::SkipEmptyParts)) {
        key += u'/';
        key += part;
        if (++parts == 3)
            break;
    }
    return key.isEmpty() ? QStringLiteral("/") : key;
}

} // namespace nookly
