#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nookly {

// The installed applications as the desktop lists them: freedesktop.org
// desktop entries. Only the names and icons are read, never a command line;
// nothing here starts anything. Safe to use from any thread.

struct DesktopEntry {
    QString id;   // file name without ".desktop", e.g. "org.mozilla.firefox"
    QString name; // the untranslated Name=
    QString icon; // Icon=: a theme icon name or an absolute file
    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The folders that hold desktop entries, most important first:
// $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS, then Flatpak's
// exports of the user and of the system when those are not listed already.
QStringList applicationFolders();

// Reads one desktop entry. None when the file is not a regular file, is not an
// application, or is marked Hidden (a deleted entry). Reads at most 64 KiB and
// never blocks on a pipe or a device planted under the name.
std::optional<DesktopEntry> readDesktopEntry(const QString& file);

// The entry `id` + ".desktop" of the first folder that has a readable one.
std::optional<DesktopEntry> desktopEntryById(const QString& id, const QStringList& folders);

// Every readable entry of the folders, folder by folder in listing order; an id
// found again in a later folder is shadowed by the first.
std::vector<DesktopEntry> installedApplications(const QStringList& folders);

} // namespace nookly
