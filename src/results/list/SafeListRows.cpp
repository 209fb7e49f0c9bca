/*
 * Pure helpers behind the list view. They translate between the model's safety strings and
 * ListFilter, pick and order the rows, decide whether an item is chosen, build the view's strings
 * and turn the scroll offset into header geometry.
 */
#include "results/list/SafeListRows.h"

#include "core/items/SizeText.h"
#include "results/cleanup/CleanupLists.h"

#include <algorithm>

namespace nookly {

ListFilter listFilter(const QString& safety)
{
    // Any string other than "call" or "safe" means All.
    if (safety == u"call")
        return ListFilter::call;
    if (safety == u"safe")
        return ListFilter::safe;
    return ListFilter::all;
}

QString safetyKey(ListFilter filter)
{
    switch (filter) {
    case ListFilter::safe: return QStringLiteral("safe");
    case ListFilter::call: return QStringLiteral("call");
    case ListFilter::all: break;
    }
    return QStringLiteral("all");
}

QString filterTitle(ListFilter filter)
{
    switch (filter) {
    case ListFilter::safe: return QStringLiteral("Safe");
    case ListFilter::call: return QStringLiteral("Your call");
    case ListFilter::all: break;
    }
    return QStringLiteral("All");
}

QString listTitle(ListFilter filter)
{
    switch (filter) {
    case ListFilter::safe: return QStringLiteral("Safe to delete");
    case ListFilter::call: return QStringLiteral("Your call");
    case ListFilter::all: break;
    }
    return QStringLiteral("Can be deleted");
}

std::vector<const Item*> listRows(std::span<const Item> items, const std::optional<QString>& owner,
                                  ListFilter filter)
{
    // All takes both groups; Safe and Your call each take one.
    const bool takeSafe = filter != ListFilter::call;
    const bool takeReview = filter != ListFilter::safe;
    std::vector<const Item*> safe;
    std::vector<const Item*> review;
    for (const Item& item : items) {
        // Items that are not removable are dropped. With an owner set, other users' items are
        // dropped too.
        if (!item.removable || (owner && item.user != *owner))
            continue;
        if (item.advice == Advice::safe && takeSafe)
            safe.push_back(&item);
        else if (item.advice == Advice::review && takeReview)
            review.push_back(&item);
    }
    const auto larger = [](const Item* a, const Item* b) { return a->gb > b->gb; };
    // Largest first. Stable sorting keeps the model's order among equal sizes, and safe items
    // always come before review ones.
    std::stable_sort(safe.begin(), safe.end(), larger);
    std::stable_sort(review.begin(), review.end(), larger);
    safe.insert(safe.end(), review.begin(), review.end());
    return safe;
}

bool listChosen(const Item& item, const QSet<QString>& skipped, const QSet<QString>& picked)
{
    if (item.advice == Advice::safe)
        return !skipped.contains(item.id);
    if (item.advice == Advice::review)
        return picked.contains(item.id);
    // Items of any other advice are never chosen.
    return false;
}

std::vector<const Item*> listChosen(std::span<const Item* const> rows, const QSet<QString>& skipped,
                                    const QSet<QString>& picked)
{
    std::vector<const Item*> chosen;
    for (const Item* item : rows)
        if (listChosen(*item, skipped, picked))
            chosen.push_back(item);
    return chosen;
}

QString listSummary(std::span<const Item* const> rows)
{
    return QString::number(qulonglong(rows.size())) + QStringLiteral(" items · ") + fmtGB(totalGB(rows));
}

QString listEmptyText(const std::optional<QString>& ownerName)
{
    if (ownerName)
        return QStringLiteral("Nothing ") + *ownerName + QStringLiteral(" can be deleted from here.");
    return QStringLiteral("Nothing to delete here.");
}

QString listConfirmTitle(size_t count)
{
    return QStringLiteral("Move ") + QString::number(qulonglong(count)) + QStringLiteral(" items to the Trash?");
}

QString listConfirmMessage(double gb)
{
    return fmtGB(gb) + QStringLiteral(". They go to the Trash first.");
}

HeaderLayout headerLayout(double y)
{
    HeaderLayout h;
    // Collapse runs over the first 110 of scroll. At 55 the title is at scale 0.671875 with top
    // 31. From 110 on, it sits at scale 0.34375 with top 14.
    h.x = std::clamp(y / 110, 0.0, 1.0);
    h.scale = 1 - 0.65625 * h.x;
    h.top = 48 - 34 * h.x;
    h.titleHeight = 76 * h.scale;
    h.summaryTop = 76 * h.scale + 2;
    // The summary is gone by collapse 0.4, a scroll of 44.
    h.summaryOpacity = std::max(0.0, 1 - 2.5 * h.x);
    h.filterTop = 38 * h.scale - 16 + 6 * (1 - h.x);
    // The backdrop shrinks from 150 to 74 tall as the panel material grows opaque.
    h.backdropHeight = 150 - 76 * h.x;
    h.materialOpacity = h.x;
    h.midOpacity = 0.2 + 0.6 * h.x;
    return h;
}

} // namespace nookly
