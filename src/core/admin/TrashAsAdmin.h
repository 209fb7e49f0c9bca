#pragma once

#include "platform/RunAsAdmin.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace nookly {

// Starts our own program as administrator with the given arguments and
// standard input, and runs it to its end. Tests put in a starter without the
// password prompt.
using PrivilegedStarter = std::function<ProcessRun(const QStringList& args, const QByteArray& input)>;

struct AdminTrash {
    QStringList moved;      // the paths that went into their account's Trash
    bool cancelled = false; // the password prompt was dismissed
};

// Moves other accounts' items into those accounts' own Trash folders. Only the
// paths that pass safeToRemoveOther and hold no NUL (the separator of the
// privileged side's input) are handed over; with none, nothing is started. One privileged run does the work: each path is moved with the
// rights of the account that owns it, never root's (see TrashAdminMode.h).
AdminTrash trashAsAdmin(const QStringList& paths, const PrivilegedStarter& start = runOwnAsAdmin);

} // namespace nookly
