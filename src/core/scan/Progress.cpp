/*
 * Turns a scan-state snapshot into a compact five-member JSON object and reads such an object
 * back. The reader rejects only a document that is not an object; inside one, each member is
 * converted on its own, so a bad member becomes 0 or "" while the others still load.
 */
#include "core/scan/Progress.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace nookly {

namespace {

// Any number, its fraction dropped; 0 when it lies outside the 64-bit range
// (converting such a double would be undefined).
qint64 anyNumber(const QJsonValue& v)
{
    if (!v.isDouble())
        return 0;
    // toInteger gives the exact value when the number is whole and fits; otherwise it gives 0, and
    // the truncation below takes over, so 12.7 reads as 12.
    if (const qint64 exact = v.toInteger(0); exact != 0)
        return exact;
    const double d = std::trunc(v.toDouble());
    constexpr double limit = 9223372036854775808.0; // 2^63
    // 2^63 is exact as a double, so d < 2^63 admits the largest truncated doubles without
    // overflow, e.g. 1.5e19 gives 0.
    if (!std::isfinite(d) || d < -limit || d >= limit)
        return 0;
    return qint64(d);
}

// Whole numbers only; 0 for fractions and for anything out of range.
qint64 wholeNumber(const QJsonValue& v)
{
    // 2.5 or 1e19 gives 0.
    return v.toInteger(0);
}

} // namespace

QByteArray progressJson(const ScanState::Snapshot& progress)
{
    const QJsonObject obj{
        {QStringLiteral("bytes"), QJsonValue(progress.bytes)},
        {QStringLiteral("files"), QJsonValue(progress.files)},
        {QStringLiteral("current"), progress.current},
        {QStringLiteral("done"), QJsonValue(progress.done)},
        {QStringLiteral("units"), QJsonValue(progress.units)},
    };
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

std::optional<ScanState::Snapshot> progressFromJson(const QByteArray& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject obj = doc.object();
    ScanState::Snapshot s;
    s.bytes = anyNumber(obj.value(QStringLiteral("bytes")));
    s.files = wholeNumber(obj.value(QStringLiteral("files")));
    s.current = obj.value(QStringLiteral("current")).toString();
    s.done = wholeNumber(obj.value(QStringLiteral("done")));
    s.units = wholeNumber(obj.value(QStringLiteral("units")));
    return s;
}

} // namespace nookly
