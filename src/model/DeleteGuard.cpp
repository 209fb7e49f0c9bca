/*
 * Gives the reason a node must stay out of the Trash, or nothing when it may go: an item node is
 * settled by its item's flags, and any other node is refused for gathering, an "r:" id or holding
 * the Vault before its path's safety checks can allow it.
 */
#include "model/DeleteGuard.h"

#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "core/items/Safety.h"
#include "core/classify/Words.h"

namespace nookly {

std::optional<QString> deleteReason(const Item* item, bool gathers, const QString& id, const QString& path)
{
    if (item) {
        if (item->removable)
            return std::nullopt;
        if (item->advice == Advice::locked)
            return words().systemNeedsThis;
        if (item->rest)
            return QStringLiteral("Loose files, not one folder");
        return words().partOfSystemOrApp;
    }
    if (gathers)
        return QStringLiteral("Open it to delete single items");
    // An "r:" id gets the same refusal as an item marked `rest`, and it is checked before the path
    // can clear it.
    if (id.startsWith(u"r:"))
        return QStringLiteral("Loose files, not one folder");
    if (hasVault(path))
        return QStringLiteral("Holds your Vault");
    if (safeToRemoveOther(path) || safeToRemove(path))
        return std::nullopt;
    return words().partOfSystemOrApp;
}

} // namespace nookly
