/*
 * Runs table-driven checks of the path-safety rules under a macOS-style profile (macAt) and a
 * Linux one (linuxAt). The rules covered are protectedPath, safeToRemove for the user's own files,
 * safeToRemoveOther for another account's, homeOf, otherOwner and isStandardPath. In both profiles
 * the user's home is "me", since homeOf falls back to /Users/me or /home/me. Each table goes
 * through expectAll, which converts every path to a QString and reports the rule name and path on
 * a mismatch.
 */
#include "core/items/Safety.h"
#include "core/ProfileScope.h"

#include <gtest/gtest.h>

namespace nookly {

namespace {

// One table row: a path and the answer the rule must give for it.
struct Case {
    const char* path;
    bool expected;
};

// F is any callable taking a QString whose result compares with bool; what names the rule in the
// failure message.
template <class F>
void expectAll(F test, const char* what, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(test(QString::fromUtf8(c.path)), c.expected) << what << " " << c.path;
}

} // namespace

// System names match whole components and exact letter case: "/LibraryX" and "/library/x" are not
// protected. Cloud folders match as a text prefix at the top of a home, so "Dropbox-old" counts
// but "code/Dropbox" does not. Media library suffixes match in any case, but "photoslibraryish"
// does not.
TEST(Safety, ProtectedPathsOfTheDesign)
{
    ProfileScope scope(macAt());
    expectAll(protectedPath, "protectedPath",
              {
                  // Exact system paths, the system trees and every home folder itself.
                  {"/", true}, {"/Users", true}, {"/Applications", true}, {"/Library", true}, {"/System", true},
                  {"/private", true}, {"/opt", true}, {"/usr", true}, {"/Users/Shared", true},
                  {"/usr/local/bin", true}, {"/var/db", true}, {"/etc", true}, {"/bin", true}, {"/sbin/x", true},
                  {"/private/tmp/x", true}, {"/Library/Fonts", true}, {"/opt/homebrew", true},
                  {"/LibraryX", false}, {"/library/x", false}, {"/Volumes/Disk", false},
                  {"/Users/me", true}, {"/Users/bob", true}, {"/Users/Shared/x", false},
                  // Standard folders of the home of the path: the folders, not what they hold.
                  {"/Users/me/Library", true}, {"/Users/me/Documents", true}, {"/Users/me/Documents/report", false},
                  {"/Users/bob/Documents", true}, {"/Users/bob/Documents/x", false}, {"/Users/me/.Trash", true},
                  {"/Users/me/.Trash/x", false}, {"/Users/me/Library/Caches", true},
                  {"/Users/me/Library/Caches/x", false}, {"/Users/me/Library/Developer", true},
                  {"/Users/me/.ssh", true}, {"/Users/me/.gnupg", true}, {"/Users/me/.aws", true},
                  {"/Users/me/.config", false}, {"/Users/me/Videos", false},
                  // Cloud folders, settings and keys: everything inside, as a text prefix.
                  {"/Users/me/Library/Mobile Documents/com~apple~CloudDocs/x", true},
                  {"/Users/me/Library/CloudStorage/Dropbox", true}, {"/Users/me/Dropbox", true},
                  {"/Users/me/Dropbox (Personal)/x", true}, {"/Users/me/Dropbox-old", true},
                  {"/Users/bob/Google Drive/x", true}, {"/Users/me/OneDrive", true},
                  {"/Users/me/iCloud Drive/x", true}, {"/Users/me/Library/Preferences/com.x.plist", true},
                  {"/Users/me/Library/PreferencesOld", true}, {"/Users/me/Library/Keychains/login.keychain-db", true},
                  {"/Users/me/code/Dropbox", false},
                  // Media libraries anywhere, in any letter case.
                  {"/Users/me/Pictures/Photos Library.photoslibrary", true},
                  {"/Volumes/x/Old.PHOTOSLIBRARY/database/x.db", true},
                  {"/Users/me/Music/Music Library.musiclibrary", true}, {"/Users/me/TV.tvlibrary", true},
                  {"/Users/me/iPhoto.photolibrary/x", true}, {"/Users/me/x.photoslibraryish", false},
                  // This application and one other.
                  {"/Applications/Nookly.app", true}, {"/Applications/Brindlewick.app", true},
                  {"/Applications/Slack.app", false}, {"/Applications/Nookly.app/Contents", false},
                  // Home-relative steps judge application paths by the user's own home.
                  {"/Applications/Library", false}, {"/Applications/Documents", false},
              });
}

TEST(Safety, HomeAndOtherOwner)
{
    ProfileScope scope(macAt());
    // homeOf gives the account folder for a path inside one. For Shared, /Users and application
    // paths it falls back to the user's own home.
    EXPECT_EQ(homeOf("/Users/bob/x/y"), "/Users/bob");
    EXPECT_EQ(homeOf("/Users/bob"), "/Users/bob");
    EXPECT_EQ(homeOf("/Users/Shared/x"), "/Users/me");
    EXPECT_EQ(homeOf("/Applications/Xcode.app"), "/Users/me");
    EXPECT_EQ(homeOf("/Users"), "/Users/me");

    // otherOwner names an account only for a path strictly inside that account's folder. It gives
    // no owner for the account folder itself, the user's own home, Shared or paths outside /Users.
    EXPECT_EQ(otherOwner("/Users/bob/x"), QString("bob"));
    EXPECT_FALSE(otherOwner("/Users/bob"));
    EXPECT_FALSE(otherOwner("/Users/me/x"));
    EXPECT_FALSE(otherOwner("/Users/Shared/x"));
    EXPECT_FALSE(otherOwner("/Applications/x"));
}

TEST(Safety, SafeToRemoveForTheUser)
{
    ProfileScope scope(macAt());
    // A path must be absolute and in standard form. No component may be "Vault" in any letter
    // case, though "MyVault" is fine. An application must be a bundle ending in lower-case ".app",
    // directly in /Applications or one folder below, and not Nookly.app.
    expectAll(safeToRemove, "safeToRemove",
              {
                  {"/Users/me/code/app", true}, {"/Users/me/code", true}, {"/Users/me/Documents/old", true},
                  {"/Users/me/Library/Caches/com.x", true},
                  // Not in standard form, or not absolute.
                  {"/Users/me/code/app/", false}, {"/Users/me/code/../x", false}, {"/Users/me/./x", false},
                  {"/Users/me//x", false}, {"Users/me/x", false}, {"~/x", false}, {"", false},
                  // The Vault in any letter case.
                  {"/Users/me/Vault/x", false}, {"/Users/me/code/vault", false}, {"/Users/me/MyVault", true},
                  // Protected.
                  {"/Users/me/Documents", false}, {"/Users/me", false}, {"/", false},
                  {"/Users/me/Library/Preferences/x", false},
                  // Applications: a bundle in "/Applications" or one folder below.
                  {"/Applications/Slack.app", true}, {"/Applications/Utilities/Tool.app", true},
                  {"/Applications/Slack.app/Contents", false}, {"/Applications/A/B/Tool.app", false},
                  {"/Applications/Nookly.app", false}, {"/Applications/Tool.APP", false},
                  // Nobody else's.
                  {"/Users/bob/x", false}, {"/Users/Shared/x", false}, {"/Volumes/Disk/x", false},
              });
}

TEST(Safety, SafeToRemoveForAnotherAccount)
{
    ProfileScope scope(macAt());
    // Only paths inside another account qualify. That account's folder, its protected standard
    // folders and anything named Vault are refused, but the contents of those standard folders are
    // allowed.
    expectAll(safeToRemoveOther, "safeToRemoveOther",
              {
                  {"/Users/bob/x", true}, {"/Users/bob/Documents/x", true}, {"/Users/bob/Library/Caches/com.x", true},
                  {"/Users/me/x", false}, {"/Users/bob", false}, {"/Users/bob/Documents", false},
                  {"/Users/bob/.ssh", false}, {"/Users/bob/Library/Preferences/x", false},
                  {"/Users/bob/Vault/x", false}, {"/Users/bob/x/", false}, {"/Users/bob/a/../x", false},
                  {"/Users/Shared/x", false}, {"/Applications/Slack.app", false},
              });
}

TEST(Safety, LinuxProfileMirrorsTheDesign)
{
    ProfileScope scope(linuxAt());
    // The Linux profile protects more standard folders than the macOS one, such as .config,
    // .cache, .local/share and Videos. Trash's files and info folders are protected, but what they
    // hold is not.
    expectAll(protectedPath, "protectedPath",
              {
                  {"/home", true}, {"/home/bob", true}, {"/home/me", true}, {"/home/Shared", true},
                  {"/home/lost+found", true}, {"/usr/lib", true}, {"/etc/passwd", true},
                  {"/home/me/Documents", true}, {"/home/me/.config", true}, {"/home/me/.local", true},
                  {"/home/me/.local/share", true}, {"/home/me/.local/share/Trash", true},
                  {"/home/me/.cache", true}, {"/home/me/Videos", true}, {"/home/me/Templates", true},
                  {"/home/me/.pki", true}, {"/home/bob/.config", true},
                  {"/home/me/.local/share/Trash/files", true}, {"/home/me/.local/share/Trash/info", true},
                  {"/home/me/.local/share/keyrings/login.keyring", true},
                  {"/home/me/.local/share/Trash/files/old.iso", false},
                  {"/home/me/.config/app", false}, {"/home/me/.cache/pip", false}, {"/home/me/Videos/clip", false},
              });
    expectAll(safeToRemove, "safeToRemove",
              {
                  {"/home/me/projects/old", true}, {"/home/me/.cache/pip", true}, {"/home/me/.config/app", true},
                  {"/home/me/.config", false}, {"/home/me/.local/share/Trash", false}, {"/home/me/Vault", false},
                  {"/home/bob/x", false}, {"/home/me", false}, {"/home/me/x/", false},
              });
    // Another account's .var/app and snap folders are refused whole, but a single app folder
    // inside them is allowed.
    expectAll(safeToRemoveOther, "safeToRemoveOther",
              {
                  {"/home/bob/x", true}, {"/home/bob/.cache/pip", true}, {"/home/bob/.config", false},
                  {"/home/bob/.var/app", false}, {"/home/bob/snap", false},
                  {"/home/bob/.var/app/org.gimp.GIMP", true},
                  {"/home/bob", false}, {"/home/me/x", false}, {"/home/lost+found/x", false},
                  {"/home/Shared/x", false},
              });
    // lost+found is not an account, so it has no owner and homeOf falls back to /home/me.
    EXPECT_EQ(otherOwner("/home/bob/projects"), QString("bob"));
    EXPECT_FALSE(otherOwner("/home/lost+found/x"));
    EXPECT_EQ(homeOf("/home/lost+found/x"), "/home/me");
}

// Every sandboxed app's data lies together in a home, as in "Library/Containers":
// the folders that hold it are never moved whole, while an app's own folder in
// them is judged as any other (the app-data rule gives it its kind and advice).
TEST(Safety, LinuxProfileKeepsTheSandboxedAppsFolders)
{
    ProfileScope scope(linuxAt());
    // Only the exact folders at the top of a home are protected: .var, .var/app and snap. Near
    // names such as .variety, .var/apps, snapshots and Snap are not, and neither are the same
    // names deeper down.
    expectAll(protectedPath, "protectedPath",
              {
                  {"/home/me/.var", true}, {"/home/me/.var/app", true}, {"/home/me/snap", true},
                  {"/home/bob/.var/app", true}, {"/home/bob/snap", true},
                  {"/home/me/.var/app/org.gimp.GIMP", false}, {"/home/me/.var/app/org.gimp.GIMP/cache", false},
                  {"/home/me/snap/firefox", false}, {"/home/me/snap/firefox/common", false},
                  {"/home/me/.variety", false}, {"/home/me/.var/apps", false}, {"/home/me/.var/other", false},
                  {"/home/me/snapshots", false}, {"/home/me/Snap", false}, {"/home/me/projects/.var/app", false},
                  {"/home/me/projects/snap", false},
              });
    expectAll(safeToRemove, "safeToRemove",
              {
                  {"/home/me/.var", false}, {"/home/me/.var/app", false}, {"/home/me/snap", false},
                  {"/home/me/.var/app/org.gimp.GIMP", true}, {"/home/me/snap/firefox", true},
                  {"/home/me/.variety", true}, {"/home/me/snapshots", true},
              });
}

TEST(Safety, StandardForm)
{
    // Standard form is absolute, with no trailing slash except on "/", no empty, "." or ".."
    // components, and no "~". Names that merely start with dots, like ".hidden" or "..x", are
    // allowed.
    for (const char* p : {"/", "/a", "/a/b c/d", "/a/.hidden", "/a/..x"})
        EXPECT_TRUE(isStandardPath(p)) << p;
    for (const char* p : {"", "/a/", "//a", "/a//b", "/a/./b", "/a/..", "/..", "~/a", "~"})
        EXPECT_FALSE(isStandardPath(p)) << p;
}

} // namespace nookly
