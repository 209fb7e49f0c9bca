#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

namespace nookly {

// File-system steps shared by the user's own Trash and the administrator move
// into another account's Trash. Paths are raw file-name bytes, so names that are
// not valid UTF-8 are acted on exactly. No Qt event loop, no threads: the
// administrator mode moves in a forked child after dropping privileges.

enum class TrashOutcome {
    moved,       // the entry is in the Trash
    missing,     // the entry does not exist (any more)
    crossDevice, // the entry lives on another file system: never copied
    inTrash,     // the entry is the Trash or lies in it: never moved into it again
    failed,      // anything else (no Trash folder could be made, no free name, ...)
};

// What a path is of the Trash folder `trash`. Told by the path's text and by
// where it really is (its folder with every link resolved, its own name kept, as
// a move takes a link itself), so that a link on the way hides nothing.
enum class TrashPart {
    none,     // outside the Trash
    folder,   // the Trash folder itself
    records,  // info/ or anything in it: what restores the trashed entries
    contents, // anything else in the Trash: files/ and the entries it holds
};
TrashPart trashPartOf(const QByteArray& trash, const QByteArray& path);

struct TrashMove {
    TrashOutcome outcome = TrashOutcome::failed;
    QByteArray name; // its name under files/ when moved
};

// Moves `path` (absolute) into the freedesktop.org Trash folder `trash`:
// reserves info/NAME.trashinfo with an exclusive create, writes the original
// path and the local deletion time, then renames with no-replace into
// files/NAME. NAME is the entry's own last component, else "NAME HH.MM.SS",
// else "NAME HH.MM.SS 2", "NAME HH.MM.SS 3", ...: nothing is ever overwritten.
// Missing Trash folders are made with mode 0700. The Trash folder may be
// reached through links, but files/ and info/ must be real folders: with a link
// in the place of either, whatever it leads to, the move fails with nothing
// moved and no info file written. A path holding a NUL names nothing and fails
// with nothing touched. A part of the Trash itself (trashPartOf) is refused: an
// entry moved again would leave its info file, the only record of where it
// came from, behind.
TrashMove moveIntoTrash(const QByteArray& trash, const QByteArray& path);

// The same for the entry named by `path`'s last component inside the folder
// open as `folder`, which the caller opened as `path`'s folder without
// following a link: that entry moves, wherever the text of `path` leads by
// now, and `path` is what its info file records.
TrashMove moveIntoTrash(const QByteArray& trash, int folder, const QByteArray& path);

// `name` followed by `suffix`, the name shortened first (between UTF-8
// characters) where the two, and the info file named after them, would not fit
// in one file name.
QByteArray fittedTrashName(const QByteArray& name, const QByteArray& suffix);

// "Path=" value of a .trashinfo file: every byte but unreserved characters
// and "/" percent-encoded.
QByteArray trashInfoPath(const QByteArray& path);

} // namespace nookly
