#pragma once

#include "platform/desktop/DesktopEntries.h"

#include <QIcon>
#include <QString>
#include <QStringList>

namespace nookly {

// Where an icon comes from, found off the GUI thread: an image file, or names
// of the icon theme to try in order. Only `iconFrom` turns it into an image,
// on the GUI thread, where the icon theme and the image loaders live.
struct IconSource {
    QString file;           // an absolute image file (a desktop entry's own picture)
    QStringList themeNames; // icon theme names, most specific first

    bool isEmpty() const { return file.isEmpty() && themeNames.isEmpty(); }
    friend bool operator==(const IconSource&, const IconSource&) = default;
};

// The icon of a file or folder as the desktop shows it: a folder's, or the
// icon of the type its name's extension tells, then that type's generic icon.
// Never opens the file (a FIFO or a device is named, not read). Any thread.
IconSource iconOfPath(const QString& path);

// The icon an application's desktop entry names: its own image file when that
// is a regular file, else its theme name; a generic program icon without one.
// Any thread.
IconSource iconOfApplication(const DesktopEntry& entry);

// The image: the file, else the first theme name the icon theme has (with the
// theme's own fallbacks); a null icon when none. GUI thread only.
QIcon iconFrom(const IconSource& source);

} // namespace nookly
