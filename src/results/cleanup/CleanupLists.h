#pragma once

#include "core/items/Item.h"

#include <QSet>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace nookly {

// What the clean-up panel proposes, derived from the model's items whenever they
// change: the safe items gathered by kind, and the largest "Your call" items.
// The lists point into the items they were made from, which must outlive them
// (a view keeps its own copy of the model's list, which costs no copying).

struct KindGroup {
    Kind kind = Kind::code;
    std::vector<const Item*> items; // largest first; equal sizes keep the model's order
    double gb = 0;           // summed in that order
};

struct CleanupLists {
    std::vector<const Item*> safe;   // removable, advised safe, in the model's order
    std::vector<KindGroup> groups; // `safe` by kind, largest total first
    std::vector<const Item*> review; // removable "Your call" items, largest first, at most 12
};

inline constexpr int kReviewLimit = 12;

CleanupLists cleanupLists(std::span<const Item> items);

// The user's choice: the safe items of kinds not left out, in safe order, then
// the added review items, in review order.
std::vector<const Item*> cleanupChosen(const CleanupLists& lists, const QSet<Kind>& safeOff, const QSet<QString>& added);
// Summed in the order given.
double totalGB(std::span<const Item* const> items);

// A kind row's id ("k:" and the kind's raw value) and its explanation: the first
// three names, then " and <n> more" when there are more.
QString kindRowId(Kind kind);
QString kindWhy(const KindGroup& group);
// The account chip of an item row: none for the user's own items and shared ones.
std::optional<QString> ownerChip(const Item& item, const QString& me);

// The confirmation's title and message.
QString cleanupConfirmTitle(double total);
QString cleanupConfirmMessage(std::span<const Item* const> chosen, const QString& me);

} // namespace nookly
