#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

namespace nookly {

class Services;

// The paths a move left in place, by reason.
struct MoveStayed {
    int vault = 0;          // own paths left alone because they hold a Vault
    int failed = 0;         // paths that stayed for any other reason than a cancelled prompt
    bool cancelled = false; // the administrator password prompt was dismissed
};

// What a move to the Trash did off the GUI thread.
struct MoveResult {
    QStringList moved; // own paths moved or deleted, then those the administrator move took
    MoveStayed stayed;
    double trashGB = 0; // the user's Trash's size once the moves were done
};

// Moves the user's own paths one by one (a path holding a Vault is left alone,
// and so is one holding a NUL, which names nothing; a simulator device is
// deleted with the simulator tool), then other accounts'
// paths in one administrator run. Blocks; touches nothing but `services`. Once
// `stop` is set (the program quits) it stops between two paths: each path's
// move is whole, its info file with it, and the paths after it stay, the one
// whose Vault search it stopped included.
MoveResult moveAll(const QStringList& own, const QStringList& others, Services& services,
                   const std::atomic<bool>& stop);

} // namespace nookly
