/*
 * Checks disk figures, the account list and the full-disk-access probe, each under a Platform
 * profile set by ProfileScope, with TempTree building the folders. Where permissions matter, the
 * test hands its tree to runCurrentTestUnprivileged, which runs the same test again as another
 * account. The inUnprivilegedChild branch is that second run, and it finds the tree through
 * childTree().
 */
#include "core/system/Access.h"
#include "core/system/DiskInfo.h"
#include "core/system/Paths.h"
#include "core/system/Users.h"
#include "core/ProfileScope.h"
#include "support/TempTree.h"
#include "core/Unprivileged.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

void chmodPath(const QString& path, mode_t mode)
{
    // An ASSERT in a void helper returns only from the helper, so a failed chmod marks the test
    // failed but the caller goes on.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

TEST(DiskInfo, ReadsTheDataVolume)
{
    const DiskInfo d = readDisk();
    EXPECT_GT(d.total, 0);
    EXPECT_LE(d.used, d.total);
    EXPECT_LE(d.free, d.total);
    // The figures are doubles in GiB, as the comparison with usedBytes()/GiB shows, so used plus
    // free may pass the total by rounding. The factor allows a relative 1e-7.
    EXPECT_LE(d.used + d.free, d.total * 1.0000001);
    // Another process may write in between: allow a little movement.
    EXPECT_NEAR(double(usedBytes()) / GiB, d.used, 1.0);
}

TEST(DiskInfo, AnUnreadableVolumeGivesZero)
{
    Platform p = linuxAt();
    p.dataVolume = "/nonexistent/volume";
    ProfileScope scope(p);
    // An unreadable volume gives a default DiskInfo and zero bytes, not an error.
    EXPECT_EQ(readDisk(), DiskInfo());
    EXPECT_EQ(usedBytes(), 0);
}

TEST(Users, ListsAccountFoldersInCodePointOrder)
{
    TempTree t;
    // Entries to drop are mixed in: hidden, Shared, Guest, lost+found, and the plain file and file
    // link below. The link to a folder stays, and lowercase guest stays while Guest goes.
    for (const char* name : {"bob", "Alice", "guest", "Guest", "Shared", ".hidden", "lost+found", "Zed",
                             "\xC3\xA9mile", "\xF0\x9F\x90\x88" "cat", "\xEF\xBD\x81" "wide"})
        t.dir(QStringLiteral("accounts/") + QString::fromUtf8(name));
    t.file("accounts/.localized");
    t.file("accounts/notes");
    t.dir("elsewhere/linked");
    ASSERT_EQ(::symlink(t.path("elsewhere/linked").toLocal8Bit().constData(),
                        t.path("accounts/linked").toLocal8Bit().constData()),
              0);
    ASSERT_EQ(::symlink(t.path("accounts/notes").toLocal8Bit().constData(),
                        t.path("accounts/filelink").toLocal8Bit().constData()),
              0);

    // U+1F408 sorts after U+FF41 by code point, though not by UTF-16 unit.
    const QStringList common = {"Alice", "Zed", "bob", "guest", "linked", QString::fromUtf8("\xC3\xA9mile"),
                                QString::fromUtf8("\xEF\xBD\x81" "wide"), QString::fromUtf8("\xF0\x9F\x90\x88" "cat")};
    {
        Platform p = linuxAt();
        p.accounts = t.path("accounts");
        ProfileScope scope(p);
        EXPECT_EQ(listUsers(), common);
    }
    {
        Platform p = macAt();
        p.accounts = t.path("accounts");
        ProfileScope scope(p);
        QStringList withLostFound = common;
        // On a Mac lost+found is listed, and index 5 puts it after "linked" and before the first
        // non-ASCII name.
        withLostFound.insert(5, "lost+found");
        EXPECT_EQ(listUsers(), withLostFound);
    }
}

TEST(Users, UnlistableAccountsFolderFallsBackToTheOwnAccount)
{
    if (inUnprivilegedChild()) {
        Platform p = linuxAt(childTree() + "/accounts/ada");
        p.accounts = childTree() + "/accounts";
        ProfileScope scope(p);
        // The accounts folder is passable but not listable, so the listing falls back to the own
        // home's name while that folder exists. For a home that does not exist, the listing is
        // empty.
        EXPECT_EQ(listUsers(), QStringList{"ada"});
        p.home = childTree() + "/accounts/zoe";
        Platform::setCurrent(p);
        EXPECT_EQ(listUsers(), QStringList{});
        return;
    }
    TempTree t;
    t.dir("accounts/ada");
    t.dir("accounts/bob");
    // Root ignores mode bits, so the unlistable case is only real in the unprivileged rerun.
    chmodPath(t.path("accounts"), 0711); // passable, not listable
    EXPECT_TRUE(runCurrentTestUnprivileged(t.root()));

    // With no accounts folder at all and no own folder: nobody.
    Platform p = linuxAt(t.path("none/ada"));
    p.accounts = t.path("none");
    ProfileScope scope(p);
    EXPECT_EQ(listUsers(), QStringList{});
}

TEST(Access, LinuxHasNoGateAndNoPromptFolders)
{
    ProfileScope scope(linuxAt());
    EXPECT_TRUE(hasFullDiskAccess());
    EXPECT_TRUE(promptFolders().isEmpty());
}

TEST(Access, MacPromptFoldersInOrder)
{
    ProfileScope scope(macAt("/Users/ada"));
    EXPECT_EQ(promptFolders(), (QStringList{
                                   "/Users/ada/Desktop",
                                   "/Users/ada/Documents",
                                   "/Users/ada/Downloads",
                                   "/Users/ada/Library/Containers",
                                   "/Users/ada/Library/Group Containers",
                                   "/Users/ada/Library/Mobile Documents",
                                   "/Users/ada/Library/CloudStorage",
                                   "/Users/ada/Pictures/Photos Library.photoslibrary",
                                   "/Users/ada/Library/Mail",
                                   "/Users/ada/Library/Messages",
                                   "/Users/ada/Library/Safari",
                               }));
}

TEST(Access, MacProbeListsSafariElseMail)
{
    TempTree t;
    ProfileScope scope(Platform::macProfile(t.root()));
    // The home is the temp root. With neither folder, access is denied; Mail alone grants it; and
    // a Safari that exists but cannot be listed as a folder denies it even with Mail there.
    EXPECT_FALSE(hasFullDiskAccess()); // neither folder
    t.dir("Library/Mail");
    EXPECT_TRUE(hasFullDiskAccess()); // no Safari folder: Mail decides
    t.file("Library/Safari");
    EXPECT_FALSE(hasFullDiskAccess()); // Safari exists but cannot be listed
}

TEST(Access, MacProbeFailsWhenSafariIsLocked)
{
    if (inUnprivilegedChild()) {
        ProfileScope scope(Platform::macProfile(childTree()));
        EXPECT_FALSE(hasFullDiskAccess());
        return;
    }
    TempTree t;
    t.dir("Library/Mail");
    t.dir("Library/Safari");
    chmodPath(t.path("Library"), 0755);
    chmodPath(t.path("Library/Mail"), 0755);
    chmodPath(t.path("Library/Safari"), 0700);
    {
        ProfileScope scope(Platform::macProfile(t.root()));
        // Here the expectation follows the effective user id: access is granted only when running
        // as root.
        EXPECT_EQ(hasFullDiskAccess(), ::geteuid() == 0);
    }
    // The rerun as another account must find Safari locked and deny access.
    EXPECT_TRUE(runCurrentTestUnprivileged(t.root()));
}

} // namespace nookly
