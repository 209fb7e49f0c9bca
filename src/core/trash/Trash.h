#pragma once

#include "core/trash/TrashFolder.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace nookly {

// The user's own Trash: the freedesktop.org home trash of the platform profile
// (files/ holds the entries, info/ one NAME.trashinfo for each).

// Allocated size of every entry below files/ that is not a folder, at every
// depth, links not followed, in GB, and of what an emptying that broke off
// left in the Trash's own emptying folder. An entry named Vault in any letter
// case is neither counted nor entered, and neither is a folder where another
// mount begins, nor a file bound onto its place from elsewhere, which emptying
// never removes. What lies in a folder that cannot be listed is not counted. A
// missing or unreadable Trash, or a link in the place of files/, is 0.
double trashGB();

// What an emptying found: the size (as trashGB counts it) of the entries it
// set out to remove, and of what is left of those same entries afterwards,
// which the Trash's size then agrees with (but for whatever was moved in
// meanwhile). What another program removed meanwhile counts in neither.
struct EmptiedTrash {
    double beforeGB = 0;
    double leftGB = 0;
    int stayed = 0; // entries of files/ it set out to remove that are still there
};

// Removes the entries the Trash holds when it is called. One emptying of a
// Trash at a time: a second one, of this program or another copy of it, waits
// for the first to end (or for `stop`), then empties what is there then. Only
// the entries of files/ and info/ listed once at the start are touched, and
// each only while it is the entry listed (device, inode and last change):
// whatever is moved into the Trash while it runs stays, even under a listed
// name. Each entry first leaves files/ whole, by one rename, for the Trash's
// own emptying folder, and is removed there: a restore or a move that takes it
// out of files/ first keeps it whole, and one that comes later finds it gone.
// A file's info file goes right after the file; a folder's follows it into
// the emptying folder before anything inside it goes, so the two are never
// parted while the folder is emptied. A few threads take the entries, in the
// listed order, files before folders. Inside, a folder is removed only once it
// is empty; whatever stays (a Vault folder, another mount, a file bound onto
// its place, another account's folder or anything that failed) keeps the
// folders that lead to it, and the entry goes back into files/ with its info
// file, under its own name or "NAME 2", ... (shortened before the number to
// fit) when that was taken meanwhile. An entry that cannot leave files/
// (another account's folder, a mount point, an immutable file) stays there
// whole. The user's own folders that forbid writing, listing or entering are
// opened to the user just before the emptying goes in, and get their mode
// back when they stay; another account's are never changed. Info files whose
// entry was already gone go too. Once `stop` is set (the program quits) it
// stops between two files: the folder it was in waits in the emptying folder
// with its info file, and the next emptying removes what is left there first.
EmptiedTrash emptyTrash(const std::atomic<bool>* stop = nullptr);

// Moves one of the user's own entries into the Trash (see moveIntoTrash).
TrashMove moveToTrash(const QString& path);
TrashMove moveToTrash(const QByteArray& path);

} // namespace nookly
