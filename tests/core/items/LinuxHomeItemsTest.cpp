/*
 * Checks that buildItems turns a raw size scan of a Linux home, or of the folder holding the
 * accounts, into the expected items, and that the path-safety checks follow wherever the active
 * profile puts the home. scanBelow builds a RawScan from sizes given in GB below a root.
 * expectItems builds the items, compares the count, then finds each wanted item by its full id and
 * checks its fields. The two shared scans run under three profiles: /home/me, /var/home/me and a
 * home taken from $HOME. Each must run inside a ProfileScope, since the rules and the expected
 * owner "me" come from that profile.
 */
#include "core/ProfileScope.h"
#include "core/ScopedEnv.h"
#include "core/items/BuildItems.h"
#include "core/items/Safety.h"
#include "core/system/Paths.h"
#include "core/system/Users.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nookly {

namespace {

// One binary gigabyte, 1024³ bytes; scanBelow multiplies every size given in GB by it.
constexpr qint64 GB = 1073741824;

// An expected item; id is a suffix joined to the scan root, so "#rest" under root "/home/me" means
// the id "/home/me#rest".
struct Want {
    const char* id; // after the home folder, or after the accounts folder
    QString name;
    Kind kind;
    Advice advice;
    bool removable;
    const char* user = "me";
};

// Each key is root plus suffix, so the suffix "" sizes the root itself; for example {"/.cache",
// 10} records root + "/.cache" at 10 × GB bytes.
RawScan scanBelow(const QString& root, std::initializer_list<std::pair<const char*, qint64>> sizes)
{
    RawScan s;
    s.root = root;
    for (const auto& [path, gb] : sizes)
        s.sizes.insert(root + QString::fromUtf8(path), gb * GB);
    return s;
}

// A wanted id that is missing hits ASSERT_NE, which returns from this helper only, so the
// remaining wanted items go unchecked but the calling test goes on.
void expectItems(const QString& root, const RawScan& scan, const std::vector<Want>& wanted)
{
    const QList<Item> items = buildItems(scan);
    // Every built item as "id | name", attached to each failure so unexpected or misnamed items
    // can be seen.
    std::string shown;
    for (const Item& i : items)
        shown += "  " + i.id.toStdString() + " | " + i.name.toStdString() + "\n";
    EXPECT_EQ(items.size(), qsizetype(wanted.size())) << shown;
    for (const Want& w : wanted) {
        const QString id = root + QString::fromUtf8(w.id);
        const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
        ASSERT_NE(it, items.end()) << id.toStdString() << "\n" << shown;
        EXPECT_EQ(it->name, w.name) << w.id;
        EXPECT_EQ(it->kind, w.kind) << w.id;
        EXPECT_EQ(it->advice, w.advice) << w.id;
        EXPECT_EQ(it->removable, w.removable) << w.id;
        EXPECT_EQ(it->user, QString::fromUtf8(w.user)) << w.id;
    }
}

using K = Kind;
using A = Advice;

// A home scan: the cache folder splits into its apps' caches, the tools' caches
// keep their own rules, app data is kept, and near misses are project files.
void expectHomeScan(const QString& home)
{
    // The last three paths only resemble the home's own .cache and .config: one sits inside a
    // project, one merely starts with ".cache", and one is under another folder.
    const RawScan scan = scanBelow(home, {{"", 40},
                                          {"/.cache", 10},
                                          {"/.cache/google-chrome", 4},
                                          {"/.cache/uv", 3},
                                          {"/.cache/huggingface", 2},
                                          {"/.config", 5},
                                          {"/.config/google-chrome", 4},
                                          {"/.local/share/Steam", 2},
                                          {"/.var/app/org.gimp.GIMP", 1},
                                          {"/snap/firefox", 1},
                                          {"/Videos", 6},
                                          {"/Videos/film.mkv", 5},
                                          {"/projects/.cache/x", 1},
                                          {"/.cachex", 1},
                                          {"/notes/.config/y", 1}});
    // Each sized folder that has sized children also yields a non-removable "#rest" item for what
    // its children leave. This holds for .cache, .config, Videos and the home itself, which is
    // named after the account, "me".
    expectItems(home, scan,
                {
                    {"/.cache/google-chrome", "google-chrome", K::cache, A::safe, true},
                    {"/.cache/uv", "Download cache: uv", K::cache, A::safe, true},
                    {"/.cache/huggingface", "AI models", K::claude, A::review, true},
                    {"/.cache#rest", ".cache · other files", K::cache, A::safe, false},
                    {"/.config/google-chrome", "google-chrome", K::appdata, A::keep, true},
                    {"/.config#rest", "App data: .config · other files", K::appdata, A::keep, false},
                    {"/.local/share/Steam", "Steam", K::appdata, A::keep, true},
                    {"/.var/app/org.gimp.GIMP", "org.gimp.GIMP", K::appdata, A::keep, true},
                    {"/snap/firefox", "firefox", K::appdata, A::keep, true},
                    {"/Videos/film.mkv", "film.mkv", K::media, A::review, true},
                    {"/Videos#rest", "Videos · other files", K::media, A::review, false},
                    {"/projects/.cache/x", "projects / x", K::code, A::review, true},
                    {"/.cachex", ".cachex", K::code, A::review, true},
                    {"/notes/.config/y", "notes / y", K::code, A::review, true},
                    {"#rest", "me · other files", K::code, A::review, false},
                });
}

// A scan of the accounts folder: another account's cache asks for a look and
// goes by the administrator move; the folders themselves stay.
void expectAccountsScan(const QString& accounts)
{
    // bob's entries belong to another account, while me/.cache/pip is the profile user's own.
    const RawScan scan = scanBelow(accounts, {{"", 12},
                                              {"/bob/.cache/mozilla", 4},
                                              {"/me/.cache/pip", 4},
                                              {"/bob/.config/Slack", 2}});
    // The account comes from the path, so bob's cache asks for review, but me's pip cache stays
    // safe. The accounts folder's own leftover belongs to "shared" and is named after the folder's
    // last component, for example "home · other files".
    expectItems(accounts, scan,
                {
                    {"/bob/.cache/mozilla", "mozilla", K::cache, A::review, true, "bob"},
                    {"/me/.cache/pip", "pip", K::cache, A::safe, true},
                    {"/bob/.config/Slack", "Slack", K::appdata, A::keep, true, "bob"},
                    {"#rest", lastComponent(accounts) + QStringLiteral(" · other files"), K::code, A::review,
                     false, "shared"},
                });
}

} // namespace

TEST(LinuxHomeItems, PlacesOfAHomeInHome)
{
    // The accounts scan below uses "/home", the parent of this profile's home.
    ProfileScope scope(Platform::linuxProfileAt(QStringLiteral("/home/me")));
    expectHomeScan(QStringLiteral("/home/me"));
    expectAccountsScan(QStringLiteral("/home"));
}

// Homes in a system folder ("/var/home" on image-based systems): what lies in
// the accounts folder is an account's, never the system's.
TEST(LinuxHomeItems, PlacesOfAHomeInsideASystemFolder)
{
    ProfileScope scope(Platform::linuxProfileAt(QStringLiteral("/var/home/me")));
    expectHomeScan(QStringLiteral("/var/home/me"));
    expectAccountsScan(QStringLiteral("/var/home"));
    // /var/home, its account folders and their standard folders are protected, like /home under
    // the plain profile.
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/home")));
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/home/me")));
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/home/bob")));
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/home/me/.cache")));
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/home/me/.local/share/Trash")));
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/lib/flatpak")));
    // "/var/homes" only shares a text prefix with the accounts folder, so it stays under the
    // protected system tree /var.
    EXPECT_TRUE(protectedPath(QStringLiteral("/var/homes/x")));
    // The contents of a standard folder can still be removed, whether they belong to the user or
    // to another account.
    EXPECT_FALSE(protectedPath(QStringLiteral("/var/home/me/.cache/pip")));
    EXPECT_TRUE(safeToRemove(QStringLiteral("/var/home/me/.cache/pip")));
    EXPECT_FALSE(safeToRemove(QStringLiteral("/var/lib/flatpak/app")));
    EXPECT_TRUE(safeToRemoveOther(QStringLiteral("/var/home/bob/.cache/pip")));
    // homeOf takes the accounts folder plus one more path component.
    EXPECT_EQ(homeOf(QStringLiteral("/var/home/bob/x")), QStringLiteral("/var/home/bob"));
}

// A service account's home in a system folder opens none of that folder.
TEST(LinuxHomeItems, AServiceHomeLeavesTheSystemFolderProtected)
{
    // A home under /var/lib keeps /var/lib protected; even this account's own cache contents stay
    // protected and cannot be removed.
    ProfileScope scope(Platform::linuxProfileAt(QStringLiteral("/var/lib/postgresql")));
    for (const char* path : {"/var/lib/dpkg/info", "/var/lib/apt/lists", "/var/lib/postgresql/.cache/pip"}) {
        EXPECT_TRUE(protectedPath(QString::fromUtf8(path))) << path;
        EXPECT_FALSE(safeToRemove(QString::fromUtf8(path))) << path;
    }
    EXPECT_FALSE(safeToRemoveOther(QStringLiteral("/var/lib/dpkg/info/x")));
}

// A home that $HOME names outside "/home": the profile the program runs with
// finds the accounts beside it, lists them, and its scans have items.
TEST(LinuxHomeItems, AHomeOutsideHomeFromTheEnvironment)
{
    TempTree tree;
    const QString home = tree.dir(QStringLiteral("people/me"));
    tree.dir(QStringLiteral("people/bob"));
    tree.dir(QStringLiteral("people/lost+found"));
    tree.dir(QStringLiteral("people/.snapshots"));
    tree.file(QStringLiteral("people/notes.txt"));
    // The trailing slash in $HOME is expected to be dropped, since profile.home is compared with
    // the path without it.
    ScopedEnv env("HOME", QFile::encodeName(home + u'/').constData());
    // PKEXEC_UID is cleared for this scope, so the home comes from $HOME alone.
    ScopedEnv noAsker("PKEXEC_UID", nullptr);
    const Platform profile = Platform::linuxProfile();
    EXPECT_EQ(profile.home, home);
    // The accounts folder is the parent of the home.
    EXPECT_EQ(profile.accounts, tree.path(QStringLiteral("people")));
    ProfileScope scope(profile);
    // Only bob and me are listed, in that order; lost+found, .snapshots and the file notes.txt are
    // left out.
    EXPECT_EQ(listUsers(), (QStringList{QStringLiteral("bob"), QStringLiteral("me")}));
    expectHomeScan(home);
    expectAccountsScan(profile.accounts);
}

} // namespace nookly
