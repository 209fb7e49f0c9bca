/*
 * Keeps byte totals in two parallel lists, keys and values, while the hash maps each key to its
 * position so that add and value find it without scanning.
 */
#include "model/GroupSizes.h"

#include <algorithm>

namespace nookly {

void GroupSizes::add(const QString& key, qint64 bytes)
{
    const auto at = index_.constFind(key);
    if (at != index_.constEnd()) {
        values_[size_t(*at)] += bytes;
        return;
    }
    // The new key's position is the list size before the push, which keeps the index and both
    // lists in step.
    index_.insert(key, int(keys_.size()));
    keys_.push_back(key);
    values_.push_back(bytes);
}

qint64 GroupSizes::value(const QString& key) const
{
    const auto at = index_.constFind(key);
    return at == index_.constEnd() ? 0 : values_[size_t(*at)];
}

qint64 GroupSizes::largest() const
{
    if (values_.empty())
        return 1;
    return *std::max_element(values_.begin(), values_.end());
}

} // namespace nookly
