/*
 * Applies the kind, safety and owner filters to items, turns a filter setting into a cache key,
 * and totals items for the filter menus. The same safety test, `passes`, decides both what the
 * filter shows and which per-safety sum an item joins in computeStats, so the menu counts match
 * the filtered list. toggledKinds expands a missing kind filter to the listed kinds before
 * toggling, and it folds a full set back to none.
 */
#include "model/ItemFilters.h"

#include <algorithm>
#include <array>

namespace nookly {

bool passes(const Item& item, const QString& safety)
{
    // "safe" and "call" also need the item to be removable, and any item that is not removable
    // falls under "keep", whatever its advice.
    if (safety == u"safe")
        return item.advice == Advice::safe && item.removable;
    if (safety == u"call")
        return item.advice == Advice::review && item.removable;
    if (safety == u"keep")
        return item.advice == Advice::keep || item.advice == Advice::locked || !item.removable;
    return true;
}

bool passesFilters(const Item& item, const std::optional<QSet<Kind>>& kinds, const QString& safety,
                   const std::optional<QString>& owner)
{
    return (!kinds || kinds->contains(item.kind)) && passes(item, safety) && (!owner || *owner == item.user);
}

QString kindSetSignature(const std::optional<QSet<Kind>>& kinds)
{
    if (!kinds)
        return QStringLiteral("all");
    QStringList raws;
    for (Kind k : *kinds)
        raws.append(kindId(k));
    raws.sort();
    return raws.join(u',');
}

QString filterSignature(const std::optional<QSet<Kind>>& kinds, const QString& safety,
                        const std::optional<QString>& owner)
{
    return QStringLiteral("i:") + kindSetSignature(kinds) + u'|' + safety + u'|'
           + (owner ? *owner : QStringLiteral("*"));
}

ResultStats computeStats(const QList<Item>& items)
{
    // One look-up per item: the owner's sums, its safety sums beside it; the
    // texts of the safety keys are made once per owner at the end.
    struct Sums {
        double total = 0;
        std::array<double, 4> safety{};
        std::array<bool, 4> seen{};
    };
    const QStringList& values = safetyValues();
    std::array<double, allKinds.size()> byKind{};
    QHash<QString, Sums> byOwner;
    Sums all;
    for (const Item& item : items) {
        byKind[size_t(item.kind)] += item.gb;
        Sums& own = byOwner[item.user];
        own.total += item.gb;
        // Index 0 is "all", which passes every item, so its sums equal the owner's total and the
        // whole list's total.
        for (size_t v = 0; v < 4; ++v) {
            if (!passes(item, values[qsizetype(v)]))
                continue;
            own.safety[v] += item.gb;
            own.seen[v] = true;
            all.safety[v] += item.gb;
            all.seen[v] = true;
        }
    }
    ResultStats stats;
    for (size_t v = 0; v < 4; ++v)
        if (all.seen[v])
            stats.safety.insert(values[qsizetype(v)] + QStringLiteral("|*"), all.safety[v]);
    for (auto it = byOwner.cbegin(); it != byOwner.cend(); ++it)
        for (size_t v = 0; v < 4; ++v)
            if (it->seen[v])
                stats.safety.insert(values[qsizetype(v)] + u'|' + it.key(), it->safety[v]);

    // Walking allKinds here is what lets the stable sort leave equal totals in kind order.
    for (Kind k : allKinds)
        if (byKind[size_t(k)] > 0.05)
            stats.kinds.append({k, byKind[size_t(k)]});
    std::stable_sort(stats.kinds.begin(), stats.kinds.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    for (auto it = byOwner.cbegin(); it != byOwner.cend(); ++it)
        if (it->total > 0.05)
            stats.owners.append({it.key(), it->total});
    // Hash order is arbitrary, so equal totals fall back to the owner's name to give a fixed
    // order.
    std::sort(stats.owners.begin(), stats.owners.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return stats;
}

std::optional<QSet<Kind>> toggledKinds(const std::optional<QSet<Kind>>& kinds, Kind kind,
                                       const QList<QPair<Kind, double>>& listed)
{
    QSet<Kind> set;
    if (kinds) {
        set = *kinds;
    } else {
        for (const auto& entry : listed)
            set.insert(entry.first);
    }
    if (set.contains(kind))
        set.remove(kind);
    else
        set.insert(kind);
    // Only the counts are compared: with A, B and C listed and no filter, toggling B gives {A, C},
    // size 2, which is kept; toggling B again gives 3 members and so returns none.
    if (set.size() == listed.size())
        return std::nullopt;
    return set;
}

QString accountText(const QString& account, const QString& me)
{
    if (account == u"shared")
        return QStringLiteral("Shared & system");
    if (account.toLower() == me.toLower())
        return account + QStringLiteral(" (you)");
    return account;
}

} // namespace nookly
