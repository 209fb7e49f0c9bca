#pragma once

#include "core/items/Item.h"

#include <QSet>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace nookly {

// The list view's filter, as its segmented control shows it. The model's safety
// key maps onto it ("keep", set elsewhere, shows everything).
enum class ListFilter { all, safe, call };

ListFilter listFilter(const QString& safety);
QString safetyKey(ListFilter filter);   // "all", "safe", "call"
QString filterTitle(ListFilter filter); // "All", "Safe", "Your call"
QString listTitle(ListFilter filter);   // "Can be deleted", "Safe to delete", "Your call"

// The removable items of the filtered account that pass the filter: safe ones
// before "Your call" ones, larger first within each, equal sizes in model order.
// The rows point into `items`, which must outlive them.
std::vector<const Item*> listRows(std::span<const Item> items, const std::optional<QString>& owner, ListFilter filter);

// Whether a row is part of the move: safe items unless skipped, "Your call"
// items once picked.
bool listChosen(const Item& item, const QSet<QString>& skipped, const QSet<QString>& picked);
std::vector<const Item*> listChosen(std::span<const Item* const> rows, const QSet<QString>& skipped, const QSet<QString>& picked);

// "12 items · 3.4 GB"
QString listSummary(std::span<const Item* const> rows);
// "Nothing <account> can be deleted from here." or "Nothing to delete here."
QString listEmptyText(const std::optional<QString>& ownerName);
QString listConfirmTitle(size_t count);
QString listConfirmMessage(double gb);

// Where the collapsing header stands after the list has scrolled `y` points.
struct HeaderLayout {
    double x = 0;              // collapse, 0 at the top .. 1 from 110 points on
    double scale = 1;          // of the 64-point title: 1 .. 0.34375 (22 points)
    double top = 48;           // the header's inset from the top
    double titleHeight = 76;   // the title's frame
    double summaryTop = 78;    // below the header's top
    double summaryOpacity = 1; // gone once x reaches 0.4
    double filterTop = 28;     // the filter row, below the header's top
    double backdropHeight = 150;
    double materialOpacity = 0;
    double midOpacity = 0.2;   // the backdrop's canvas at 0.7 of its height
};
HeaderLayout headerLayout(double y);

inline constexpr double kListRowHeight = 64;
inline constexpr double kListRuleHeight = 1;
inline constexpr double kListTop = 164;
inline constexpr double kListBottom = 180;
inline constexpr double kListMaxWidth = 740;
inline constexpr double kListSide = 40;

} // namespace nookly
