#pragma once

#include "model/TrashMove.h"

#include <QString>

#include <optional>

namespace nookly {

// What one move to the Trash did, as its toast tells it.
struct MoveReport {
    qsizetype gone = 0;             // nodes whose path was moved (or deleted)
    double goneGB = 0;              // their sizes added up
    std::optional<QString> account; // the other account of the first gone node in one
    MoveStayed stayed;              // the paths the move left in place
};

QString moveToast(const MoveReport& report);

// After emptying the Trash: the space freed and the entries that stayed, as a
// move counts those it left, or that nothing could be removed.
QString emptyTrashToast(double freedGB, bool nothingRemoved, int stayed = 0);

} // namespace nookly
