/*
 * Turns the model's items into what the clean-up panel proposes, and into the texts it shows.
 * cleanupLists sorts the removable items into `safe` (also grouped by kind, groups largest first)
 * and `review` (largest first, cut to kReviewLimit). cleanupChosen then filters those lists by the
 * user's choices without reading the items again. The lists hold pointers into the span given to
 * cleanupLists, so that span's storage must stay alive as long as they do.
 */
#include "results/cleanup/CleanupLists.h"

#include "core/items/SizeText.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace nookly {

namespace {

// Strictly greater, so the stable sorts keep the model's order among equal sizes.
bool largerFirst(const Item* a, const Item* b)
{
    return a->gb > b->gb;
}

} // namespace

CleanupLists cleanupLists(std::span<const Item> items)
{
    CleanupLists lists;
    // The buckets are indexed by each kind's raw value, one per entry of allKinds.
    std::array<std::vector<const Item*>, allKinds.size()> byKind;
    for (const Item& item : items) {
        if (!item.removable)
            continue;
        // Removable items with any other advice are in neither list.
        if (item.advice == Advice::safe) {
            lists.safe.push_back(&item);
            byKind[size_t(item.kind)].push_back(&item);
        } else if (item.advice == Advice::review) {
            lists.review.push_back(&item);
        }
    }

    // Gathered in the declared order of kinds, so that equal totals keep it.
    for (Kind kind : allKinds) {
        auto& members = byKind[size_t(kind)];
        if (members.empty())
            continue;
        std::stable_sort(members.begin(), members.end(), largerFirst);
        KindGroup group{kind, std::move(members), 0};
        group.gb = totalGB(group.items);
        lists.groups.push_back(std::move(group));
    }
    std::stable_sort(lists.groups.begin(), lists.groups.end(),
                     [](const KindGroup& a, const KindGroup& b) { return a.gb > b.gb; });

    std::stable_sort(lists.review.begin(), lists.review.end(), largerFirst);
    // The cut comes after sorting, so the 12 largest review items remain.
    if (lists.review.size() > size_t(kReviewLimit))
        lists.review.resize(size_t(kReviewLimit));
    return lists;
}

std::vector<const Item*> cleanupChosen(const CleanupLists& lists, const QSet<Kind>& safeOff,
                                       const QSet<QString>& added)
{
    // A flag per kind makes the per-item check a lookup instead of a set search.
    std::array<bool, allKinds.size()> off{};
    for (Kind kind : safeOff)
        off[size_t(kind)] = true;
    std::vector<const Item*> chosen;
    chosen.reserve(lists.safe.size() + added.size());
    for (const Item* item : lists.safe)
        if (!off[size_t(item->kind)])
            chosen.push_back(item);
    // An id in `added` counts only while its item is still in the review list. An id that fell out
    // after a rebuild is ignored.
    if (!added.isEmpty())
        for (const Item* item : lists.review)
            if (added.contains(item->id))
                chosen.push_back(item);
    return chosen;
}

double totalGB(std::span<const Item* const> items)
{
    double sum = 0;
    for (const Item* item : items)
        sum += item->gb;
    return sum;
}

QString kindRowId(Kind kind)
{
    return QStringLiteral("k:") + kindId(kind);
}

QString kindWhy(const KindGroup& group)
{
    QStringList names;
    // For example, five items read "A, B, C and 2 more". With three or fewer, only the names are
    // shown.
    const size_t shown = std::min<size_t>(3, group.items.size());
    for (size_t i = 0; i < shown; ++i)
        names << group.items[i]->name;
    QString why = names.join(QStringLiteral(", "));
    if (group.items.size() > 3)
        why += QStringLiteral(" and ") + QString::number(qulonglong(group.items.size() - 3)) +
               QStringLiteral(" more");
    return why;
}

std::optional<QString> ownerChip(const Item& item, const QString& me)
{
    // Items of the user named `me` and those of the account "shared" get no chip.
    if (item.user == me || item.user == u"shared")
        return std::nullopt;
    return item.user;
}

QString cleanupConfirmTitle(double total)
{
    return QStringLiteral("Move ") + fmtGB(total) + QStringLiteral(" to the Trash?");
}

QString cleanupConfirmMessage(std::span<const Item* const> chosen, const QString& me)
{
    QString message =
        QString::number(qulonglong(chosen.size())) + QStringLiteral(" items. You can put them back from the Trash.");
    // The set collapses repeated accounts, so each other account is named once.
    QSet<QString> accounts;
    for (const Item* item : chosen)
        if (item->user != me && item->user != u"shared")
            accounts.insert(item->user);
    if (!accounts.isEmpty()) {
        QStringList others(accounts.begin(), accounts.end());
        // Code-point order, whatever the locale.
        std::sort(others.begin(), others.end());
        message += QStringLiteral(" Items from ") + others.join(QStringLiteral(", ")) +
                   QStringLiteral(" ask for an administrator password.");
    }
    return message;
}

} // namespace nookly
