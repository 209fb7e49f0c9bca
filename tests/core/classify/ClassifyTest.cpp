/*
 * Checks how paths are classified under the macOS and Linux profiles: the size of the compiled
 * rule table, which rule takes each path when several could, the texts each rule carries, account
 * owners, the project and app name forms, that describe() agrees with classify(), and that many
 * threads get the same answers. Each test holds a ProfileScope for its body, and rules() follows
 * that profile, giving 45 rules for macOS and 46 for Linux. Most tests go through classify() with
 * an empty second argument, so only the path decides the result.
 */
#include "core/classify/Classify.h"
#include "core/classify/NameForms.h"
#include "core/classify/Owner.h"
#include "core/classify/Rules.h"
#include "core/ProfileScope.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace nookly {

namespace {

// One expected row: a UTF-8 path, and the kind, advice and display name that classify() should
// give for it.
struct Case {
    const char* path;
    Kind kind;
    Advice advice;
    const char* name;
};

// Classifies each row's path and compares only kind, advice and name; the texts are checked
// separately in TextsComeWithTheRule. Each failure message carries the path, so a broken row can
// be found in a long table.
void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // The empty second argument keeps the result tied to the path and the active profile
        // alone.
        const Classification got = classify(QString::fromUtf8(c.path), {});
        EXPECT_EQ(got.kind, c.kind) << c.path;
        EXPECT_EQ(got.advice, c.advice) << c.path;
        EXPECT_EQ(got.name, QString::fromUtf8(c.name)) << c.path;
    }
}

} // namespace

// The counts are pinned, so any rule added to or removed from either profile's table must also
// change this test. Each pattern is checked to have compiled, and a bad one is reported by its
// pattern text.
TEST(Classify, TableHoldsFortyFiveCompiledRules)
{
    // The Linux table holds one more: the account's cache folder, after the tools' rules.
    for (const auto& [p, count] : {std::pair{macAt(), 45u}, std::pair{linuxAt(), 46u}}) {
        // The scope lives inside the loop body, so the macOS profile is closed before the Linux
        // one is opened.
        ProfileScope scope(p);
        ASSERT_EQ(rules().size(), count);
        for (const Rule& r : rules())
            EXPECT_TRUE(r.re.isValid()) << r.re.pattern().toStdString();
    }
}

// One or more paths per rule, in table order; paths that two rules could take show
// that the earlier rule wins.
TEST(Classify, EveryRuleAndNameFormInOrder)
{
    // Every path below assumes the macOS table; under Linux many of them fall through to the
    // generic folder rule.
    ProfileScope scope(macAt());
    using K = Kind;
    using A = Advice;
    // Pairs of rows show the first matching rule winning: the Trash beats the photo library, and
    // "worktrees" beats ".claude". Names are built differently per rule. "Trash: " is followed by
    // the last path component, and the chat folder "-Users-me-zivvor-varrow" becomes "varrow". The
    // DeviceSupport name drops the "(21F79)" build. Lowercase "xcode.app" gets review rather than
    // keep, so the app match is case sensitive. Paths outside every rule get kind code, advice
    // review and their last component as the name.
    expectCases({
        // The Trash wins over everything, a photo library or a project included.
        {"/Users/me/.Trash/Photos Library.photoslibrary", K::cache, A::safe, "Trash: Photos Library.photoslibrary"},
        {"/Users/me/.Trash/zivvor/varrow", K::cache, A::safe, "Trash: varrow"},
        // Work copies before the ".claude" rule.
        {"/Users/me/code/app/.claude/worktrees/fix-login", K::code, A::review, "Claude work copy: fix-login"},
        {"/Users/me/Library/Application Support/MobileSync/Backup", K::appdata, A::review, "iPhone backups"},
        {"/Users/me/Library/Group Containers/group.net.whatsapp.WhatsApp.shared", K::appdata, A::keep, "WhatsApp"},
        {"/Users/me/Library/Containers/com.apple.MobileSMS", K::appdata, A::keep, "Messages attachments"},
        {"/Users/me/Library/Application Support/Google/Chrome", K::appdata, A::keep, "Chrome"},
        {"/Users/me/Library/Containers/com.apple.BKAgentService", K::appdata, A::review, "Books"},
        {"/Users/me/Library/CloudStorage/Dropbox", K::media, A::review, "Dropbox"},
        {"/Users/me/Downloads/Xcode_16.xip", K::media, A::review, "Xcode_16.xip"},
        {"/Users/me/Pictures/Photos Library.photoslibrary", K::media, A::keep, "Photos library"},
        {"/Users/me/Library/Mail/V10", K::appdata, A::keep, "Mail"},
        {"/Users/me/Library/Messages/Attachments", K::appdata, A::keep, "Messages"},
        {"/Users/me/Library/Mobile Documents/com~apple~CloudDocs", K::media, A::review, "iCloud: com~apple~CloudDocs"},
        // Documents before node_modules.
        {"/Users/me/Documents/site/node_modules", K::media, A::review, "node_modules"},
        {"/Users/me/Desktop", K::media, A::review, "Desktop"},
        {"/private/var/folders/zz", K::system, A::locked, "Temporary files"},
        // The simulator, DeviceSupport and DerivedData rules before "/Library/Developer".
        {"/Users/me/Library/Developer/CoreSimulator/Devices", K::sims, A::review, "Test phones"},
        {"/Users/me/Library/Developer/Xcode/iOS DeviceSupport/iPhone15,2 17.5 (21F79)", K::sims, A::review,
         "Debug files iPhone15,2 17.5"},
        {"/Users/me/Library/Developer/Xcode/iOS DeviceSupport/18.0", K::sims, A::review, "Debug files 18.0"},
        {"/Users/me/Library/Developer/Xcode/DerivedData", K::cache, A::safe, "Xcode build leftovers"},
        {"/Library/Developer/CoreSimulator", K::sims, A::review, "iOS simulator systems"},
        {"/Library/Developer/CoreSimulator/Volumes/iOS_22C150", K::sims, A::review, "iOS simulator systems"},
        {"/Users/me/Library/Developer/CoreSimulator/Caches/SimulatorRuntime", K::sims, A::review,
         "iOS simulator systems"},
        {"/Users/me/Library/Developer/Xcode", K::sims, A::keep, "Xcode: Xcode"},
        {"/Library/Developer/CommandLineTools", K::sims, A::keep, "Xcode: CommandLineTools"},
        {"/Users/me/web/shop/node_modules", K::cache, A::safe, "Packages: shop"},
        {"/Users/me/web/site/.next", K::cache, A::safe, "Build cache: site"},
        {"/Users/me/Library/Caches/com.spotify.client", K::cache, A::safe, "com.spotify.client"},
        {"/Applications/Slack.app/Contents/Library/Caches", K::cache, A::safe, "Caches"},
        {"/Users/me/.npm/_cacache", K::cache, A::safe, "Download cache: _cacache"},
        {"/Users/me/Library/pnpm/store", K::cache, A::safe, "Download cache: store"},
        {"/Users/me/.cache/ms-playwright", K::cache, A::safe, "Download cache: ms-playwright"},
        {"/Users/me/.codex", K::claude, A::review, "Codex"},
        {"/Users/me/Library/Application Support/codex-runtimes", K::claude, A::review, "Codex"},
        {"/Users/me/.cache/huggingface/hub", K::claude, A::review, "AI models"},
        {"/Users/me/.lmstudio/models", K::claude, A::review, "LM Studio"},
        {"/Users/me/.claude/projects/-Users-me-zivvor-varrow", K::claude, A::review, "Claude chats: varrow"},
        {"/Users/me/.claude/projects/scratch", K::claude, A::review, "Claude chats: scratch"},
        {"/Users/me/.claude/projects", K::claude, A::keep, "Claude Code"},
        {"/Users/me/.claude", K::claude, A::keep, "Claude Code"},
        {"/Users/me/Library/Application Support/Claude/vm_bundles", K::claude, A::keep, "Claude's computer"},
        {"/Users/me/Library/Application Support/Claude/Cache", K::claude, A::keep, "Claude: Cache"},
        {"/Users/Shared/Epic Games/UE_5.4", K::media, A::keep, "Unreal Engine 5.4"},
        {"/Users/Shared/Epic Games", K::media, A::keep, "Unreal Engine Epic Games"},
        {"/Users/me/Library/Application Support/Epic/UnrealEngine", K::appdata, A::keep, "Unreal settings"},
        {"/Users/me/games/Dunmarow_game_build/Saved", K::media, A::keep, "Dunmarrow: Saved"},
        {"/Users/me/src/UnrealEngine", K::media, A::keep, "Dunmarrow: UnrealEngine"},
        {"/Users/me/Music/Logic", K::media, A::review, "Logic"},
        {"/Users/me/zivvor/varrow/releases", K::code, A::review, "Old Varrow installers"},
        {"/Users/me/zivvor/varrow/app/release/1.2", K::code, A::review, "Old Varrow installers"},
        {"/Users/me/zivvor/varrow/assets", K::code, A::keep, "Varrow: assets"},
        {"/Users/me/Library/Containers/com.docker.docker", K::appdata, A::review, "Docker"},
        {"/Users/me/Library/Application Support/Slack", K::appdata, A::keep, "Slack"},
        {"/Users/me/Library/Group Containers/UBF8T346G9.Office", K::appdata, A::keep, "UBF8T346G9.Office"},
        // "Application Support/" needs a component after it.
        {"/Users/me/Library/Application Support", K::appdata, A::keep, "Library: Application Support"},
        {"/Users/me/Library/CloudStorage", K::appdata, A::keep, "Library: CloudStorage"},
        {"/Users/me/Library/Fonts", K::appdata, A::keep, "Library: Fonts"},
        {"/Applications/Xcode.app", K::apps, A::keep, "Xcode"},
        {"/Applications/Xcode-beta.app", K::apps, A::keep, "Xcode-beta"},
        {"/Applications/Nookly.app", K::apps, A::keep, "Nookly"},
        {"/Applications/xcode.app", K::apps, A::review, "xcode"},
        {"/Applications/Utilities/Tool.app", K::apps, A::review, "Tool"},
        {"/Applications/Old.app.app", K::apps, A::review, "Old"},
        {"/opt/homebrew", K::system, A::locked, "Developer tools: homebrew"},
        {"/", K::system, A::locked, "System files"},
        {"/usr/local", K::system, A::locked, "local"},
        {"/System/Library", K::system, A::locked, "Library"},
        {"/Library/Fonts", K::system, A::locked, "Fonts"},
        {"/Users/me/projects", K::code, A::review, "projects"},
        {"/Users/me/projects/app/src", K::code, A::review, "projects / src"},
        {"/Users/me/zivvor", K::code, A::review, "zivvor"},
        {"/Users/me/zivvor/lumen", K::code, A::review, "lumen"},
        {"/Users/me/zivvor/lumen/build", K::code, A::review, "lumen / build"},
        {"/Users/bob/stuff/stuff", K::code, A::review, "stuff"},
        // Outside every rule.
        {"/Volumes/Backup", K::code, A::review, "Backup"},
        {"/Users", K::code, A::review, "Users"},
    });
}

// The explanatory texts come from the matched rule, not from the path. Project folders share one
// pair of texts, and unmatched paths get the fallback pair.
TEST(Classify, TextsComeWithTheRule)
{
    // The fallback wording checked here is the macOS one; the Linux test expects different text.
    ProfileScope scope(macAt());
    const Classification trash = classify("/Users/me/.Trash/x", {});
    EXPECT_EQ(trash.what, "Something already in the Trash.");
    EXPECT_EQ(trash.ifRemoved, "Empty the Trash to free this space.");
    const Classification chats = classify("/Users/me/.claude/projects/a-b", {});
    EXPECT_EQ(chats.ifRemoved, QString::fromUtf8("You can't reopen those chats."));
    const Classification project = classify("/Users/me/p/q", {});
    EXPECT_EQ(project.what, "Files in one of your project folders.");
    EXPECT_EQ(project.ifRemoved, "Project work is lost unless it is backed up.");
    const Classification fallback = classify("/Volumes/Backup", {});
    EXPECT_EQ(fallback.what, "A folder on your Mac.");
    EXPECT_EQ(fallback.ifRemoved, "Unknown.");
}

// Under Linux, Trash is recognised in ".local/share/Trash" and ".Trash-1000", but "Trashcan" is
// not taken, so the match needs the exact folder name. "/home/Shared" is handled like the macOS
// shared folder.
TEST(Classify, LinuxProfileNamesItsOwnAccountsAndTrash)
{
    ProfileScope scope(linuxAt());
    using K = Kind;
    using A = Advice;
    // The last two rows use macOS account paths, which match nothing under Linux and get the
    // fallback kind and name.
    expectCases({
        {"/home/me/.local/share/Trash", K::cache, A::safe, "Trash: Trash"},
        {"/home/me/.local/share/Trash/files/disk.iso", K::cache, A::safe, "Trash: disk.iso"},
        {"/home/me/.Trash-1000/files", K::cache, A::safe, "Trash: files"},
        {"/home/me/.local/share/Trashcan", K::appdata, A::keep, "Trashcan"},
        {"/home/bob/Library/Fonts", K::appdata, A::keep, "App data: Fonts"},
        {"/home/Shared/Epic Games", K::media, A::keep, "Unreal Engine Epic Games"},
        {"/home/me/projects/app/src", K::code, A::review, "projects / src"},
        {"/home/me/zivvor/lumen/build", K::code, A::review, "lumen / build"},
        {"/home/me/.cache/uv", K::cache, A::safe, "Download cache: uv"},
        {"/home/me/Documents/thesis", K::media, A::review, "thesis"},
        // The design's account folder is no account folder here.
        {"/Users/me/projects", K::code, A::review, "projects"},
        {"/Users/me/Library/Fonts", K::code, A::review, "Fonts"},
    });
    // The fallback wording depends on the profile: "this computer" here, against "your Mac" under
    // macOS.
    EXPECT_EQ(classify("/Users/me/projects", {}).what, "A folder on this computer.");
}

// The owner is the component right after the profile's account root. Doubled slashes are
// tolerated. The account root itself, "Shared", "lost+found", paths outside the root and the other
// profile's root all give "shared".
TEST(Classify, OwnerIsTheAccountFolder)
{
    {
        // Under macOS, "/home/bob" is not an account path, so it gives "shared" even though it
        // looks like one.
        ProfileScope scope(macAt());
        EXPECT_EQ(ownerOf("/Users/bob/code"), "bob");
        EXPECT_EQ(ownerOf("/Users/bob"), "bob");
        EXPECT_EQ(ownerOf("//Users//bob//x"), "bob");
        EXPECT_EQ(ownerOf("/Users/Shared/Epic Games"), "shared");
        EXPECT_EQ(ownerOf("/Users"), "shared");
        EXPECT_EQ(ownerOf("/Applications/Xcode.app"), "shared");
        EXPECT_EQ(ownerOf("/home/bob/x"), "shared");
    }
    {
        // Under Linux, the reverse holds: "/Users/bob" is the path that falls back to "shared".
        ProfileScope scope(linuxAt());
        EXPECT_EQ(ownerOf("/home/bob/.cache"), "bob");
        EXPECT_EQ(ownerOf("/home/lost+found/x"), "shared");
        EXPECT_EQ(ownerOf("/home/Shared/x"), "shared");
        EXPECT_EQ(ownerOf("/home"), "shared");
        EXPECT_EQ(ownerOf("/Users/bob/x"), "shared");
    }
}

// Inside an account, the project is the first folder below the account. "zivvor" is skipped so the
// next folder ("varrow") is taken, but "zivvorx" is not skipped, so the match is on the whole
// component. Outside an account, the last component is used.
TEST(Classify, ProjectAndApplicationForms)
{
    ProfileScope scope(macAt());
    EXPECT_EQ(projectName("/Users/me/site/public/img"), "site");
    EXPECT_EQ(projectName("/Users/me/zivvor/varrow/x"), "varrow");
    EXPECT_EQ(projectName("/Users/me/zivvorx/y"), "zivvorx");
    EXPECT_EQ(projectName("/Volumes/disk/folder"), "folder");
    // The app name forms expect "My.apps.app" to become "Mys". An upper-case ".APP" is left as it
    // stands.
    EXPECT_EQ(appBundleName("/Applications/Foo.app"), "Foo");
    EXPECT_EQ(appBundleName("/Applications/My.apps.app"), "Mys");
    EXPECT_EQ(appBundleName("/Applications/Foo.APP"), "Foo.APP");
}

// The three paths cover a rule match, the fallback and the filesystem root. describe() must equal
// classify() with an empty second argument on every field.
TEST(Classify, DescribeUsesTheTableLikeClassify)
{
    ProfileScope scope(macAt());
    for (const char* p : {"/Users/me/web/shop/node_modules", "/Volumes/x", "/"})
        EXPECT_EQ(describe(p), classify(p, {})) << p;
}

// The expected answers are computed once on the main thread before any worker starts. Each of four
// threads then classifies five paths 400 times against them.
TEST(Classify, SharedTableAnswersManyThreadsAlike)
{
    ProfileScope scope(macAt());
    const QStringList paths = {"/Users/me/.Trash/x", "/Users/me/web/shop/node_modules", "/Applications/Xcode.app",
                               "/Users/me/projects/app/src", "/Volumes/Backup"};
    std::vector<Classification> expected;
    for (const QString& p : paths)
        expected.push_back(classify(p, {}));
    // There is one counter per thread, so no two threads write the same int and no lock is needed.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i)
                for (qsizetype k = 0; k < paths.size(); ++k)
                    mismatches[t] += classify(paths[k], {}) == expected[size_t(k)] ? 0 : 1;
        });
    // All threads are joined before the counters are read, so every increment has finished and is
    // visible.
    for (auto& th : threads)
        th.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

} // namespace nookly
