#pragma once

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

namespace nookly {

// Opens a folder in the desktop's file manager (QDesktopServices by default).
using FolderOpener = std::function<void(const QUrl& folder)>;

// Shows an existing path selected in the file manager, through the file
// manager's D-Bus service (org.freedesktop.FileManager1.ShowItems). Returns at
// once: starting the service can take many seconds. When the bus or the service
// is not there, opens the folder that holds the path instead: never the item
// itself (that would run a file), never through a shell. A path holding a NUL
// is refused: nothing is shown or opened.
void showInFolder(const QString& path, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                  FolderOpener openFolder = {});

} // namespace nookly
