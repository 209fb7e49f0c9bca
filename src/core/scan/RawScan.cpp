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
    if (holdsNul(key))
        return false;
    if (key == root)
        return true;
    if (root != u"/" && !strictlyBelow(key, root))
        return false;
    return key.startsWith(u'/') && !hasDotOrEmptyComponent(key);
}

// The entry of `sizes` nearest above `key` (a path strictly below the root):
// the root's own when nothing nearer is listed, end() when not even that is.
// The parents are looked up as views of the key's own text: no path is built.
QHash<QString, qint64>::const_iterator holderOf(const QString& key, const RawScan& scan)
{
    qsizetype end = key.size();
    for (;;) {
        end = key.lastIndexOf(u'/', end - 1);
        if (end <= scan.root.size())
            return scan.sizes.constFind(scan.root);
        if (const auto at = scan.sizes.constFind(QString::fromRawData(key.constData(), end)); at != scan.sizes.cend())
            return at;
    }
}

// Sizes are totals summed upward, so an entry holds at least what the listed
// entries nearest below it hold together (hard links count at every link, in
// both). What breaks that was written by no scan: a folder larger than the one
// that holds it, or children adding up to more than their folder.
bool sizesAddUp(const RawScan& scan)
{
    // What the listed entries nearest below each holder add up to, by the
    // holder's key in `scan.sizes` (or the root), which outlive this.
    QHash<QStringView, qint64> held;
    held.reserve(scan.sizes.size());
    for (auto it = scan.sizes.cbegin(); it != scan.sizes.cend(); ++it) {
        if (it.key() == scan.root)
            continue;
        const auto holder = holderOf(it.key(), scan);
        const bool listed = holder != scan.sizes.cend();
        // Without an entry of its own, the root holds the total.
        const qint64 room = listed ? holder.value() : scan.total;
        qint64& sum = held[listed ? QStringView(holder.key()) : QStringView(scan.root)];
        // Every size is at most the total, so neither side can overflow.
        if (it.value() > room - sum)
            return false;
        sum += it.value();
    }
    return true;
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
    if (!scan.root.startsWith(u'/') || holdsNul(scan.root)
        || (scan.root != u"/" && hasDotOrEmptyComponent(scan.root)))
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
    if (!sizesAddUp(scan))
        return fail(error, QStringLiteral("The sizes do not add up: an entry holds more than the folder it is in."));

    const QJsonValue blocked = obj.value(QStringLiteral("blocked"));
    if (!blocked.isArray())
        return fail(error, QStringLiteral("\"blocked\" is missing or not an array."));
    for (const QJsonValue& b : blocked.toArray()) {
        if (!b.isString() || holdsNul(b.toString()))
            return fail(error, QStringLiteral("A blocked folder is not a path."));
        scan.blocked.append(b.toString());
    }

    return scan;
}

} // namespace nookly
