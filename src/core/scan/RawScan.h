#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace nookly {

// The result of one scan; also the one file format of the scanner (the helper's
// "result.json" and the saved last scan).
struct RawScan {
    QString root;                 // measured folder after prefix removal ("/" for the prefix itself)
    QHash<QString, qint64> sizes; // path -> allocated bytes: the root and everything published
    QStringList blocked;          // skipped or unreadable folders, in the order found
    qint64 total = 0;             // allocated bytes under the root

    friend bool operator==(const RawScan&, const RawScan&) = default;
};

// Compact JSON object with exactly the members "root", "sizes", "blocked", "total".
QByteArray toJson(const RawScan& scan);

// Strict reading: every member required, integers exact over the signed 64-bit
// range, fractions / nulls / strings where an integer belongs rejected; extra
// members ignored. What no scan can measure fails the same way: a root that is
// not a plain absolute path, a negative total, a size below 0 or above the
// total, a path that is not the root or a plain path below it (no empty, "."
// or ".." component). On failure returns nothing and, when asked, the reason.
std::optional<RawScan> rawScanFromJson(const QByteArray& json, QString* error = nullptr);

} // namespace nookly
