#pragma once

#include "core/classify/Kind.h"
#include "platform/desktop/IconSource.h"

#include <QString>
#include <QStringList>

namespace nookly {

// Where the icon look-up searches: the desktop-entry folders, the home folder
// and the prefix the scan removed from paths (empty on Linux).
struct IconPlaces {
    QStringList applicationFolders;
    QString home;
    QString dataPrefix;

    static IconPlaces current();
};

// The icon of what a result node stands for: the application that owns a cache
// or support folder, the application itself, or the file's own icon, by a chain
// of steps over the node's path, display name and kind; the first step that
// finds something wins. Empty when none does (the caller shows its symbol).
// Reads only names, directory entries and desktop entries' Name= and Icon=;
// starts nothing. Keeps no state: safe on any thread, meant for a background one.
IconSource iconFor(const QString& path, const QString& name, Kind kind, const IconPlaces& places);

// The application-id candidates of a path, deepest component first, each
// component's longest form first: "a.b.c.d" gives "a.b.c.d", then "a.b.c".
QStringList bundleIdCandidates(const QString& path);

// The name step's base name: the part of a display name before its first
// non-empty "·" piece, spaces and tabs trimmed.
QString displayBaseName(const QString& name);

// Whether an application named `appName` matches the base name: as one whole
// word of its name or as its whole name, ignoring letter case.
bool nameMatchesApp(const QString& baseName, const QString& appName);

} // namespace nookly
