#pragma once

#include "core/scan/RawScan.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace nookly {

// The tree of a flat scan: every entry hangs under its nearest ancestor that the
// scan lists (the scan keeps only large entries, so a folder's list may hold
// deeper entries whose own folders were too small to record), or under "/" or ""
// when none is listed. Children lists are in path order, so equal sizes come out
// the same way whatever the hash seed.
class ChildrenIndex {
public:
    ChildrenIndex() = default;
    static ChildrenIndex build(const RawScan& scan);

    // The direct children of `path` in the index (empty when it has none).
    const QStringList& kids(const QString& path) const;
    bool hasKids(const QString& path) const { return kids_.contains(path); }
    // Leaf entries at or below `path`: 1 for a path without children (also for a
    // path the scan does not hold), else the sum over its children.
    qint64 countIn(const QString& path) const;

    qsizetype parents() const { return kids_.size(); }

    // Every entry below `path` in the index, depth first.
    QStringList below(const QString& path) const;
    // Takes `path` and everything below it out, as a rebuild from `sizes` would
    // once they are gone from it; `sizes` must still list every ancestor the
    // path's entry climbed to. A path the index does not hold changes nothing.
    void drop(const QString& path, const QHash<QString, qint64>& sizes);

    friend bool operator==(const ChildrenIndex&, const ChildrenIndex&) = default;

private:
    QString root_; // the scan's root hangs under nothing
    QHash<QString, QStringList> kids_;
    QHash<QString, qint64> counts_; // leaf counts of every path that has children
};

} // namespace nookly
