#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace nookly {

// Bytes per live-map group, in the order the groups first appeared. The order is
// what the column plan places by, so it is kept in a list; the index only
// speeds up finding a key.
class GroupSizes {
public:
    // Adds `bytes` to `key`, appending the key when it is new.
    void add(const QString& key, qint64 bytes);
    qint64 value(const QString& key) const;
    bool contains(const QString& key) const { return index_.contains(key); }

    const std::vector<QString>& keys() const { return keys_; }
    const std::vector<qint64>& values() const { return values_; }
    int size() const { return int(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    // The largest value; 1 when there is none (a divisor for relative sizes).
    qint64 largest() const;

    friend bool operator==(const GroupSizes& a, const GroupSizes& b)
    {
        return a.keys_ == b.keys_ && a.values_ == b.values_;
    }

private:
    std::vector<QString> keys_;
    std::vector<qint64> values_;
    QHash<QString, int> index_;
};

// The pooled group of everything too small for a box of its own. Group keys
// always begin with "/", so it can never clash with one.
inline const QString kSmallKey = QStringLiteral("\u00B7small");

} // namespace nookly
