#pragma once

#include "core/classify/Kind.h"
#include "model/ItemFilters.h"
#include "style/kit/Symbol.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace nookly {

// What the two filter menus' faces and rows say, as plain values.

// One choice of the safety filter: the key the model stores, its title and its
// dot colour ("all" has none).
struct SafetyOption {
    QString key;
    QString title;
    std::optional<std::uint32_t> color;
};

// "all", "safe", "call", "keep", in menu order.
const std::array<SafetyOption, 4>& safetyOptions();
// The option of a key; "all" for a key that names none.
const SafetyOption& safetyOption(const QString& key);

// The safety and account menu's face: a dot in the option's colour, or a symbol
// ("person" with an owner filter, "line.3.horizontal.decrease" without), and
// the text. The accounts-only form never names the safety choice.
struct FilterFaceLook {
    std::optional<std::uint32_t> dot;
    std::optional<Symbol> symbol;
    QString text;
    friend bool operator==(const FilterFaceLook&, const FilterFaceLook&) = default;
};
FilterFaceLook filterFace(const QString& safety, const std::optional<QString>& owner, bool accountsOnly,
                          const QString& me);

// The kinds menu's face: up to four dots and the text ("Everything",
// "Nothing", one kind's label, or "<n> kinds"). Without a filter the dots are
// the largest kinds in `totals` order; with one, the chosen kinds in their
// declared order.
struct KindsFaceLook {
    std::vector<Kind> dots;
    QString text;
    friend bool operator==(const KindsFaceLook&, const KindsFaceLook&) = default;
};
KindsFaceLook kindsFace(const std::optional<std::vector<Kind>>& chosen, const std::vector<Kind>& totalsOrder);

// The toolbar's count: "<shown> of <total> folders" or "... items".
QString countText(long long shown, long long total, bool folders);

} // namespace nookly
