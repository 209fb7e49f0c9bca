/*
 * Turns the model's filter state into the plain values the filter menus show. safetyOptions is a
 * fixed table in menu order, and safetyOption looks keys up in it, so unknown keys fall back to
 * its first entry. filterFace joins the safety title and the account text into one face, choosing
 * a dot or a symbol; kindsFace picks dots and wording for the kinds filter; countText spells the
 * toolbar count.
 */
#include "results/menus/FilterFaces.h"

#include "style/KindStyle.h"

#include <algorithm>

namespace nookly {

const std::array<SafetyOption, 4>& safetyOptions()
{
    // Built once, on the first call; the references handed out stay valid for the program's run.
    static const std::array<SafetyOption, 4> options{{
        {QStringLiteral("all"), QStringLiteral("All items"), std::nullopt},
        {QStringLiteral("safe"), QStringLiteral("Safe to delete"), 0x7FCF9A},
        {QStringLiteral("call"), QStringLiteral("Your call"), 0xF3CF70},
        {QStringLiteral("keep"), QStringLiteral("Better to keep"), 0x9C9CA3},
    }};
    return options;
}

const SafetyOption& safetyOption(const QString& key)
{
    for (const SafetyOption& option : safetyOptions())
        if (option.key == key)
            return option;
    // Unknown keys fall back to "all", the first entry.
    return safetyOptions().front();
}

FilterFaceLook filterFace(const QString& safety, const std::optional<QString>& owner, bool accountsOnly,
                          const QString& me)
{
    const SafetyOption& option = safetyOption(safety);
    QStringList parts;
    // The title joins only when the safety choice narrows the list, e.g. "safe" with an owner
    // gives "Safe to delete · " followed by the account text.
    if (!accountsOnly && safety != u"all")
        parts << option.title;
    if (owner)
        parts << accountText(*owner, me);

    FilterFaceLook look;
    // Only "all" has no colour, so a dot shows only for a narrowing safety choice outside the
    // accounts-only form.
    if (accountsOnly || !option.color)
        look.symbol = owner ? Symbol("person") : Symbol("line.3.horizontal.decrease");
    else
        look.dot = option.color;
    // With nothing to name, the fallback text depends on the form: "All accounts" or "All items".
    look.text = !parts.isEmpty() ? parts.join(QStringLiteral(" \u00B7 "))
                : accountsOnly  ? QStringLiteral("All accounts")
                                : QStringLiteral("All items");
    return look;
}

KindsFaceLook kindsFace(const std::optional<std::vector<Kind>>& chosen, const std::vector<Kind>& totalsOrder)
{
    KindsFaceLook look;
    if (!chosen) {
        look.dots = totalsOrder;
        look.text = QStringLiteral("Everything");
    } else {
        // Walks allKinds, so dots follow the declared order whatever order `chosen` has, and a
        // kind repeated in `chosen` gives one dot.
        for (Kind kind : allKinds)
            if (std::find(chosen->begin(), chosen->end(), kind) != chosen->end())
                look.dots.push_back(kind);
        const auto n = look.dots.size();
        // Counted before the cut to four dots: six chosen kinds read "6 kinds" behind four dots.
        look.text = n == 0 ? QStringLiteral("Nothing")
                    : n == 1 ? label(look.dots.front())
                             : QString::fromStdString(std::to_string(n)) + QStringLiteral(" kinds");
    }
    if (look.dots.size() > 4)
        look.dots.resize(4);
    return look;
}

QString countText(long long shown, long long total, bool folders)
{
    // countText(3, 10, true) gives "3 of 10 folders".
    return QString::fromStdString(std::to_string(shown)) + QStringLiteral(" of ") +
           QString::fromStdString(std::to_string(total)) +
           (folders ? QStringLiteral(" folders") : QStringLiteral(" items"));
}

} // namespace nookly
