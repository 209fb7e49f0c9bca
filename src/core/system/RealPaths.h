#pragma once

#include <QByteArray>

namespace nookly {

// Where a path really is, as the kernel would reach it now. Paths are raw
// file-name bytes. Each is empty when it cannot be told, with errno set.

// The path with every link resolved.
QByteArray realPath(const QByteArray& path);

// The path with its folder's links resolved and its own name kept: a move
// takes a link itself, never what it leads to.
QByteArray resolvedFolderOf(const QByteArray& path);

} // namespace nookly
