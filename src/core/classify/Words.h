#pragma once

#include "platform/Platform.h"

#include <QString>

namespace nookly {

// The texts that name the system the program runs on. The design's texts say
// "Mac", "macOS", "Macintosh HD" and "Finder"; the macOS profile keeps them,
// the Linux profile has its own words for exactly these texts. Stored values
// ("mac", "me", raw kinds and advice) never change.
struct Words {
    QString wholeComputer;     // the scope segment: "Whole Mac"
    QString thisComputer;      // first breadcrumb, "Back to ...": "Your Mac"
    QString matchSystem;       // appearance tile: "Match Mac"
    QString passwordNote;      // " · asks for your Mac password"
    QString showInFolder;      // "Show in Finder"
    QString systemTitle;       // kind `system`: "macOS"
    QString lockedTitle;       // advice `locked`: "Part of macOS"
    QString partOfSystemOrApp; // "Part of macOS or an app"
    QString systemNeedsThis;   // "macOS needs this"
    QString systemWouldntMove; // "macOS wouldn't move it."
    QString systemAsks;        // "so macOS asks for an administrator password" (inside a longer text)
    QString systemFilesWhat;   // the system-folders rule: "Part of macOS or shared system files."
    QString systemFilesIfRemoved; // "Leave it. macOS manages this itself."
    QString folderOnComputer;  // what a path that no rule names is: "A folder on your Mac."
    QString appDataPrefix;     // the name prefix of the account's app data folders: "Library: "
};

const Words& words(const Platform& profile = Platform::current());

// The start screen's name of the data volume: "Macintosh HD" in the macOS
// profile; on Linux the name the system shows for it, or "Main disk" when it
// has only a path.
QString diskName(const Platform& profile = Platform::current());

} // namespace nookly
