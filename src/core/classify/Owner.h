#pragma once

#include <QString>

#include <optional>

namespace nookly {

// The account whose folder holds a path: the folder name directly inside the
// accounts folder ("/Users" or "/home") when the path is, or lies inside, such a
// folder that is not a shared one ("Shared"). Empty pieces of the path are ignored.
std::optional<QString> accountOf(const QString& path);

// The owning account of a path, or "shared" for everything outside account folders
// (the shared folder, the accounts folder itself, the rest of the disk).
QString ownerOf(const QString& path);

} // namespace nookly
