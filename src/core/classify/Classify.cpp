/*
 * Names a path and judges how safe its removal is. Simulator device folders are checked first,
 * then the first rule of the rule table whose pattern the path holds, and a fallback applies when
 * none matches. classify takes the device names as an argument, and describe passes it one table
 * read at first use.
 */
#include "core/classify/Classify.h"

#include "core/system/Paths.h"
#include "core/classify/Pattern.h"
#include "core/classify/PerProfile.h"
#include "core/classify/Rules.h"
#include "core/classify/Words.h"

namespace nookly {

namespace {

Classification device(const QString& id, const SimNames& sims)
{
    const auto known = sims.constFind(id);
    // An id missing from `sims` still counts as a device, named "Test phone" without a runtime.
    const SimDevice d = known != sims.cend() ? *known : SimDevice{QStringLiteral("Test phone"), QString()};
    const bool feature = d.name.startsWith(QStringLiteral("Wrightle"));
    // Example: name N with runtime R shows as "N · R"; an empty runtime leaves the name alone. A
    // Wrightle name gets review, others keep.
    return {Kind::sims,
            d.runtime.isEmpty() ? d.name : d.name + QStringLiteral(" · ") + d.runtime,
            feature ? Advice::review : Advice::keep,
            feature ? QStringLiteral("A pretend iPhone made to test one Wrightle feature.")
                    : QStringLiteral("A pretend iPhone Xcode uses for testing apps."),
            QStringLiteral("Test data on it is deleted. Xcode can make a fresh one in seconds.")};
}

} // namespace

Classification classify(const QString& path, const SimNames& sims)
{
    if (const auto id = simID(path))
        return device(*id, sims);
    // Table order decides: the first pattern found anywhere in the path wins.
    for (const Rule& rule : rules())
        if (patternFound(rule.re, path))
            return {rule.kind, rule.name(path), rule.advice, rule.what, rule.ifRemoved};
    return {Kind::code, lastComponent(path), Advice::review, words().folderOnComputer,
            QStringLiteral("Unknown.")};
}

Classification describe(const QString& path)
{
    // Read once, on first use, by whichever thread asks first.
    static const SimNames sims = simNames();
    return classify(path, sims);
}

} // namespace nookly
