#include "model/TrashMove.h"

#include "core/classify/SimDevices.h"
#include "core/system/Paths.h"
#include "model/Services.h"

namespace nookly {

MoveResult moveAll(const QStringList& own, const QStringList& others, Services& services,
                   const std::atomic<bool>& stop)
{
    MoveResult result;
    for (const QString& path : own) {
        if (stop)
            return result;
        // It names nothing: the system would act on the path before the NUL.
        if (holdsNul(path)) {
            ++result.stayed.failed;
            continue;
        }
        if (services.containsVault(path, stop)) {
            ++result.stayed.vault;
            continue;
        }
        // A quit during the search: the move has not begun, so it never does.
        if (stop)
            return result;
        const auto device = simID(path);
        const bool gone = device ? services.deleteSimulator(*device) == 0 : services.moveToTrash(path);
        if (gone)
            result.moved << path;
        else
            ++result.stayed.failed;
    }
    if (!others.isEmpty() && !stop) {
        const AdminTrash admin = services.trashAsAdmin(others);
        result.moved << admin.moved;
        if (admin.cancelled)
            result.stayed.cancelled = true;
        else
            result.stayed.failed += int(others.size() - admin.moved.size());
    }
    return result;
}

} // namespace nookly
