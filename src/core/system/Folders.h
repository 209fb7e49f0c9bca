#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace nookly {

// Opening folders relative to folders already open. Everything that walks or acts
// inside a tree goes through these, so that no path string is resolved twice and
// no link is followed: a component swapped for a link or for another folder while
// the walk runs is refused rather than entered. Works at any depth, as no full
// path is ever handed to the kernel.

inline constexpr int folderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Bytes a status says the entry occupies on disk: st_blocks counts 512-byte units
// whatever the file system's own block size.
inline qint64 allocatedBytes(const struct stat& st)
{
    return qint64(st.st_blocks) * 512;
}

// Opens the folder `name` inside the folder open as `at` (AT_FDCWD for a path),
// without following a link in its last component. -1 (errno set) on failure.
int openFolderAt(int at, const char* name);

// The same, making the folder first (mode 0700) when it is missing. A link or
// a file in its place is never followed nor replaced: -1.
int openOrMakeFolderAt(int at, const char* name);

// Opens the folder `relative` below the folder open as `at`, one name at a time,
// following no link on the way: a link anywhere in place of one of its folders
// gives -1. `relative` is names joined by single "/" (no ".", ".." or empty
// name: -1 with EINVAL); empty opens `at` itself again.
int openFolderPathAt(int at, const QByteArray& relative);

// The same, only when the folder opened is still the one that was listed as
// (`dev`, `ino`); one swapped since is closed again and gives -1 with ESTALE.
int openListedFolderAt(int at, const char* name, dev_t dev, ino_t ino);

// The names in a folder (hidden ones included, not "." and ".."), read with the
// one listing reader (DirReader); a link to a folder is listed as opendir would.
// Nothing when it cannot be opened or its listing breaks off.
std::optional<QByteArrayList> listFolder(const QByteArray& folder);

// The names in the folder open as `fd`, read through a descriptor of its own so
// that `fd` is left as it was. `complete` tells whether the listing was read to
// its end; a folder that cannot be read again has none.
QByteArrayList namesInOpenFolder(int fd, bool* complete = nullptr);

} // namespace nookly
