#pragma once

#include "core/trash/TrashFolder.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace nookly {

// The user's own Trash: the freedesktop.org home trash of the platform profile
// (files/ holds the entries, info/ one NAME.trashinfo for each).

// Allocated size of every entry below files/ that is not a folder, at every
// depth, links not followed, in GB. An entry named Vault in any letter case is
// neither counted nor entered, and neither is a folder where another mount
// begins, nor a file bound onto its place from elsewhere, which emptying never
// removes. What lies in a folder that cannot be listed is not counted. A
// missing or unreadable Trash is 0.
double trashGB();

// What an emptying found: the size (as trashGB counts it) of the entries it
// set out to remove, and of what is left of those same entries afterwards,
// which the Trash's size then agrees with (but for whatever was moved in
// meanwhile).
struct EmptiedTrash {
    double beforeGB = 0;
    double leftGB = 0;
    int stayed = 0; // entries of files/ it set out to remove that are still there
};

// Removes the entries the Trash holds when it is called, except Vault folders
// and the folders that lead to them, which stay under the same paths. Only the
// entries of files/ and info/ listed once at the start are touched: whatever is
// moved into the Trash while it runs stays. A folder is removed only once it is
// empty, never with its contents unchecked; a folder that cannot be listed
// stays, and so do a folder where another mount begins, untouched inside, and a
// file bound onto its place, with the folders that lead to them. The user's own
// folders in it that forbid listing or entering are opened to the user just
// before the emptying goes in, and those that forbid writing are made writable
// just before their contents go; another account's are never changed. The info
// file of an entry goes only when the entry is fully gone; info files whose
// entry was already gone go too. Once `stop` is set (the program quits) it
// stops between two files, so an entry it was in the middle of keeps its info
// file.
EmptiedTrash emptyTrash(const std::atomic<bool>* stop = nullptr);

// Moves one of the user's own entries into the Trash (see moveIntoTrash).
TrashMove moveToTrash(const QString& path);
TrashMove moveToTrash(const QByteArray& path);

} // namespace nookly
