#pragma once

#include "core/items/Item.h"
#include "core/classify/Kind.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

namespace nookly {

// The safety filter's values, in menu order.
inline const QStringList& safetyValues()
{
    static const QStringList values{QStringLiteral("all"), QStringLiteral("safe"), QStringLiteral("call"),
                                    QStringLiteral("keep")};
    return values;
}

// Whether an item passes the safety filter `safety` ("all" and unknown values: always).
bool passes(const Item& item, const QString& safety);

// Whether an item passes all three filters; none stands for "every".
bool passesFilters(const Item& item, const std::optional<QSet<Kind>>& kinds, const QString& safety,
                   const std::optional<QString>& owner);

// An account's display text: "shared" is "Shared & system"; the user's own
// account (`me`, compared ignoring letter case) keeps its own spelling and
// gains " (you)"; any other name is shown as it is.
QString accountText(const QString& account, const QString& me);

// A kind filter as text, the same for a set in any order: the sorted raw
// values joined by ",", "all" for none.
QString kindSetSignature(const std::optional<QSet<Kind>>& kinds);

// The cache key of one filter setting: "i:" kinds "|" safety "|" owner, the kinds
// by `kindSetSignature`, the owner "*" for none.
QString filterSignature(const std::optional<QSet<Kind>>& kinds, const QString& safety,
                        const std::optional<QString>& owner);

// Totals of the results that the filter menus show, over every item whatever
// the filters: per kind and per owner (only above 0.05 GB, largest first; equal
// totals in kind order and name order), and per safety value and owner under
// "V|owner" and "V|*".
struct ResultStats {
    QList<QPair<Kind, double>> kinds;
    QList<QPair<QString, double>> owners;
    QHash<QString, double> safety;

    friend bool operator==(const ResultStats&, const ResultStats&) = default;
};

ResultStats computeStats(const QList<Item>& items);

// The next kind filter after toggling `kind`: from `kinds` (none: the kinds
// listed in `listed`), with `kind` removed or added; none once it has as many
// members as `listed` has entries (only the counts are compared).
std::optional<QSet<Kind>> toggledKinds(const std::optional<QSet<Kind>>& kinds, Kind kind,
                                       const QList<QPair<Kind, double>>& listed);

} // namespace nookly
