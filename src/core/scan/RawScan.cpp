#include "core/scan/RawScan.h"

#include "core/system/Paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

namespace nookly {

QByteArray toJson(const RawScan& scan)
{
    QJsonObject sizes;
    for (auto it = scan.sizes.cbegin(); it != scan.sizes.cend(); ++it)
        sizes.insert(it.key(), QJsonValue(it.value()));
    QJsonObject doc{
        {QStringLiteral("root"), scan.root},
        {QStringLiteral("sizes"), sizes},
        {QStringLiteral("blocked"), QJsonArray::fromStringList(scan.blocked)},
        {QStringLiteral("total"), QJsonValue(scan.total)},
    };
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
}

namespace {

// Qt keeps a number that has no fraction and fits 64 bits as a qlonglong.
std::optional<qint64> exactInteger(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const QVariant var = v.toVariant();
    if (var.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return var.toLongLong();
}

// Whether `key` is the root or a place below it, written as the scanner writes
// paths: nothing else can be measured from there, and a "." or ".." component
// would put a box of another name (or of another place) on the map.
bool underRoot(const QString& key, const QString& root)
{
    if (key == root)
        return true;
    if (root != u"/" && !strictlyBelow(key, root))
        return false;
    return key.startsWith(u'/') && !hasDotOrEmptyComponent(key);
}

std::optional<RawScan> fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

std::optional<RawScan> rawScanFromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error, parse.errorString());
    if (!doc.isObject())
        return fail(error, QStringLiteral("The scan is not a JSON object."));
    const QJsonObject obj = doc.object();

    RawScan scan;
    const QJsonValue root = obj.value(QStringLiteral("root"));
    if (!root.isString())
        return fail(error, QStringLiteral("\"root\" is missing or not a string."));
    scan.root = root.toString();
    if (!scan.root.startsWith(u'/') || (scan.root != u"/" && hasDotOrEmptyComponent(scan.root)))
        return fail(error, QStringLiteral("\"root\" is not a plain absolute path."));

    const auto total = exactInteger(obj.value(QStringLiteral("total")));
    if (!total)
        return fail(error, QStringLiteral("\"total\" is missing or not a 64-bit integer."));
    scan.total = *total;
    if (scan.total < 0)
        return fail(error, QStringLiteral("\"total\" is negative."));

    const QJsonValue sizes = obj.value(QStringLiteral("sizes"));
    if (!sizes.isObject())
        return fail(error, QStringLiteral("\"sizes\" is missing or not an object."));
    const QJsonObject sizeObj = sizes.toObject();
    scan.sizes.reserve(sizeObj.size());
    for (auto it = sizeObj.constBegin(); it != sizeObj.constEnd(); ++it) {
        const auto bytes = exactInteger(it.value());
        if (!bytes)
            return fail(error, QStringLiteral("A size is not a 64-bit integer."));
        // Sizes are allocated bytes summed upward, so none is below 0 or above
        // the total under the root. Checked here, in the one pass over the keys.
        if (*bytes < 0 || *bytes > scan.total)
            return fail(error, QStringLiteral("A size is negative or larger than the total."));
        const QString key = it.key();
        if (!underRoot(key, scan.root))
            return fail(error, QStringLiteral("A path is not a plain path inside the root."));
        scan.sizes.insert(key, *bytes);
    }

    const QJsonValue blocked = obj.value(QStringLiteral("blocked"));
    if (!blocked.isArray())
        return fail(error, QStringLiteral("\"blocked\" is missing or not an array."));
    for (const QJsonValue& b : blocked.toArray()) {
        if (!b.isString())
            return fail(error, QStringLiteral("A blocked folder is not a string."));
        scan.blocked.append(b.toString());
    }

    return scan;
}

} // namespace nookly
