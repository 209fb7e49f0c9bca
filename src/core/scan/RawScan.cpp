#include "core/scan/RawScan.h"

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

    const QJsonValue sizes = obj.value(QStringLiteral("sizes"));
    if (!sizes.isObject())
        return fail(error, QStringLiteral("\"sizes\" is missing or not an object."));
    const QJsonObject sizeObj = sizes.toObject();
    scan.sizes.reserve(sizeObj.size());
    for (auto it = sizeObj.constBegin(); it != sizeObj.constEnd(); ++it) {
        const auto bytes = exactInteger(it.value());
        if (!bytes)
            return fail(error, QStringLiteral("A size is not a 64-bit integer."));
        scan.sizes.insert(it.key(), *bytes);
    }

    const QJsonValue blocked = obj.value(QStringLiteral("blocked"));
    if (!blocked.isArray())
        return fail(error, QStringLiteral("\"blocked\" is missing or not an array."));
    for (const QJsonValue& b : blocked.toArray()) {
        if (!b.isString())
            return fail(error, QStringLiteral("A blocked folder is not a string."));
        scan.blocked.append(b.toString());
    }

    const auto total = exactInteger(obj.value(QStringLiteral("total")));
    if (!total)
        return fail(error, QStringLiteral("\"total\" is missing or not a 64-bit integer."));
    scan.total = *total;
    return scan;
}

} // namespace nookly
