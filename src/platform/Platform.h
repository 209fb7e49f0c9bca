#pragma once

#include <QString>
#include <QStringList>

namespace nookly {

// The path facts that differ between the macOS design and the Linux program.
// Data only: thresholds, texts and rule order live with the code that uses them.
// `current()` is chosen once in main before anything scans or classifies; tests
// switch to the macOS profile to check the design's own examples.
struct Platform {
    enum class TrashLayout { Flat, Freedesktop };

    QString home;              // the user's home folder, no trailing "/"
    QString dataVolume;        // the whole-computer scan root
    QString strip;             // prefix removed from scanned paths ("" for none)
    QString accounts;          // the folder that holds the account folders (and the user's home)
    QStringList notAccounts;   // names in `accounts` that are not accounts (besides ".*")
    QStringList sharedFolders; // folders in `accounts` whose contents belong to no account
    TrashLayout trashLayout = TrashLayout::Flat;
    QString userTrash;         // the user's Trash folder (flat) or freedesktop Trash root
    QString otherTrash;        // another account's Trash, relative to its home
    QString trashPattern;      // the first classification rule's pattern
    QStringList extraProtected;        // protected home folders beyond the design's 23
    QStringList extraProtectedPrefixes; // protected home prefixes beyond "Library/Keychains"
    bool fullDiskAccessGate = false;    // whether reading other folders needs a grant
    bool macWords = false;              // the screen names the Mac, macOS and the Finder
    bool freedesktopPlaces = false;     // the rules also name the freedesktop.org places (~/.cache, ...)

    static Platform macProfile(const QString& home = QStringLiteral("/Users/me"));
    // The profile this program runs with: the user's home from $HOME (else the
    // account database). On the root side of pkexec $HOME is root's own, so the
    // accounts folder comes from the home of the asking user (PKEXEC_UID) instead.
    static Platform linuxProfile();
    // The Linux profile of a user whose home is `home`, whatever $HOME says.
    static Platform linuxProfileAt(const QString& home);

    // The folder that holds the account folders, for a user whose home is `home`:
    // its parent, or "/home" when that would be "/" (root's own home).
    static QString accountsFolderOf(const QString& home);

    static const Platform& current();
    static void setCurrent(const Platform& profile);

    // The private per-user temporary folder: $XDG_RUNTIME_DIR when it is ours and
    // closed to others, else a 0700 folder made on first use (removed at exit when empty).
    static QString privateTemp();

    // Escapes a path for use inside a regular expression.
    static QString rx(const QString& path);
};

} // namespace nookly
