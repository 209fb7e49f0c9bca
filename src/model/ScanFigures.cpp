/*
 * Reads and writes the figures a scan leaves behind. Byte counts read from settings are clamped
 * into range and stored group totals are filtered. The scanning screen's path is shortened, and
 * the whole scan is saved to and loaded from a JSON file.
 */
#include "model/ScanFigures.h"

#include "core/system/BoundedFile.h"

#include <QFile>
#include <QSaveFile>
#include <QVariantMap>

#include <cmath>
#include <limits>

#include <fcntl.h>

namespace nookly {

qint64 clampBytes(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Comparing against 2^63 before converting keeps the conversion in range; 1e19, for instance,
    // becomes the largest count.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value); // toward zero
}

QMap<QString, qint64> readGroups(const QVariant& stored)
{
    QMap<QString, qint64> groups;
    if (stored.typeId() != QMetaType::QVariantMap)
        return groups;
    const QVariantMap map = stored.toMap();
    double total = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        bool ok = false;
        const double value = it.value().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            continue;
        const qint64 bytes = clampBytes(value);
        if (bytes <= 0)
            continue;
        groups.insert(it.key(), bytes);
        total += double(bytes);
    }
    if (!(total > 0))
        groups.clear();
    return groups;
}

QString shortPath(const QString& path, const QString& strip, const QString& home)
{
    QString p = path;
    // The strip prefix counts only at a component boundary. With strip "/data", "/data/home/u/x"
    // becomes "/home/u/x", while "/database" stays as it is; with home "/home/u" the first then
    // shows as "~/x".
    if (!strip.isEmpty() && strip != u"/" && p.startsWith(strip)) {
        if (p.size() == strip.size())
            p = QStringLiteral("/");
        else if (p[strip.size()] == u'/')
            p = p.mid(strip.size());
    }
    if (!home.isEmpty() && home != u"/" && p.startsWith(home) && (p.size() == home.size() || p[home.size()] == u'/'))
        p = u'~' + p.mid(home.size());
    return p;
}

bool saveScan(const QString& file, const RawScan& scan)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(toJson(scan));
    return out.commit();
}

std::optional<RawScan> loadScan(const QString& file)
{
    // A relative name resolves against the current directory, and any outcome other than a full
    // read gives none.
    const BoundedFile saved = readBoundedFile(AT_FDCWD, QFile::encodeName(file).constData(), maxSavedScanBytes);
    if (saved.outcome != BoundedFile::Outcome::read)
        return std::nullopt;
    return rawScanFromJson(saved.bytes);
}

} // namespace nookly
