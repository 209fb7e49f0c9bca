#pragma once

#include <QString>

#include <optional>

namespace nookly {

// Pure path tests that decide what may be moved to a Trash. Paths are absolute,
// without the data-volume prefix; a path not already in standard form is refused.

// The home folder a path is judged against: its account's folder when it is, or lies
// inside, an account folder; else the user's own home folder.
QString homeOf(const QString& path);

// The other account whose home folder strictly holds the path, if any.
std::optional<QString> otherOwner(const QString& path);

// Never deleted: system folders, the accounts folder, every home folder with its
// standard folders, settings, keys and cloud folders, media libraries and this app.
bool protectedPath(const QString& path);

// The current user may move the path to their own Trash.
bool safeToRemove(const QString& path);

// The path belongs to another account and may be moved to that account's Trash.
bool safeToRemoveOther(const QString& path);

// No "." or ".." components, no repeated or trailing "/".
bool isStandardPath(const QString& path);

} // namespace nookly
